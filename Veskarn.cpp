// SPDX-License-Identifier: MIT
#include "window/application.h"

int main(int argc, char** argv)
{
    return veskarn::RunApplication(argc, argv);
}
