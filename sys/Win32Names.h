#pragma once

// Windows' headers define MessageBox, GetProfileInt, GetProfileString and CreateWindow as macros
// for their A and W forms, which would rename this program's members of those names in the files
// that see the headers and not in the others. A header declaring such a member includes this
// one: the system's headers are read once here and those macros taken away, so every file sees
// the same names. Elsewhere it is empty.
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
// wx wants the sockets header read before windows.h.
#include <windows.h>
#include <winsock2.h>
#undef CreateWindow
#undef GetProfileInt
#undef GetProfileString
#undef MessageBox
#endif
