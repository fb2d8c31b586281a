// SPDX-License-Identifier: MIT
// Owns the precompiled headers the tests share (window/precompiled.h): a
// program of the tests' kind, so that the headers are compiled with the
// options each test is compiled with.
int main()
{
    return 0;
}
