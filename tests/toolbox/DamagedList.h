// How a list whose bytes or stored digest are damaged must be refused: LoadResList raises
// the damaged-list error and leaves no line behind. Shared by the tests that damage it.
#pragma once

#include "MyTools.h"
#include "PlatformError.h"

#include <gtest/gtest.h>

inline void ExpectListRefusedAsDamaged(HMODULE module) {
    MyTools::StringList lines{"left over"};
    try {
        MyTools::LoadResList("file_lst", lines, module);
        ADD_FAILURE() << "the list was read";
    } catch (const Base::PlatformError& e) {
        EXPECT_EQ(e.Message(), "Resource file_lst is damaged");
    }
    EXPECT_TRUE(lines.empty());
}
