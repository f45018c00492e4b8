// The C runtime's handler of math errors, replaced: mingw's own prints each error to the
// standard error stream, which a windowed program does not have, and brings fprintf and its
// texts into the image for that. The setup's arithmetic raises none; should a math
// function meet one, the default handling (errno and the function's result) stands.
extern "C" int __cdecl _matherr(struct _exception*) { return 0; }
