// The setup's stamp hooks: empty. Alone in its object, so that a program that defines the
// hooks itself (the setup's bench build) never pulls this member out of the library.
#include "StampHooks.h"

void SetupStampEnter(Base::StampPoint) noexcept {}
void SetupStampLeave(Base::StampPoint) noexcept {}
