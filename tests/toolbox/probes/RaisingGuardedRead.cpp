// Must not compile: a read that may raise, handed to the fault guard. Built on its own by
// the test toolbox_guarded_read_must_not_raise, which passes when the compiler refuses it.
#include "ImageReadGuard.h"

bool ReadFirstByte(const char* bytes, char& first) {
    auto read = [&] { first = bytes[0]; };
    return MyTools::ReadGuarded(bytes, 1, read);
}
