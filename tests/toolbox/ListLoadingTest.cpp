// LoadResList against real resources of this test program: the line rules and the error.
#include "MyTools.h"

#include <gtest/gtest.h>

namespace {

using MyTools::StringList;

struct Case {
    const char* entry;
    StringList lines;
};

class ListLoading : public ::testing::TestWithParam<Case> {};

TEST_P(ListLoading, SplitsLikeTheSetupsList) {
    StringList list{"left over"};
    MyTools::LoadResList(GetParam().entry, list);
    EXPECT_EQ(list, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Texts, ListLoading, ::testing::Values(
    Case{"list_crlf", {"a", "b"}},
    Case{"List_Cr", {"a", "b"}},
    Case{"LIST_LF", {"a", "b"}},
    Case{"list_lfcr", {"a", "", "b"}},
    Case{"list_empty_middle", {"a", "", "b"}},
    Case{"list_two_terminators", {"a", ""}},
    Case{"list_no_terminator", {"a", "b"}},
    Case{"list_zero_byte", {"a", "b"}},
    Case{"list_leading_zero", {}},
    Case{"list_ansi", {"\xbf\xb3", "\xea"}},
    Case{"list_empty", {}}));

TEST(ListLoadingErrors, AMissingEntryRaisesWithTheNameAsRequested) {
    StringList list{"left over"};
    try {
        MyTools::LoadResList("file_lst_missing", list);
        FAIL() << "no error raised";
    } catch (const Base::PlatformError& e) {
        EXPECT_EQ(e.Message(), "Resource file_lst_missing not found");
    }
    EXPECT_TRUE(list.empty());
}

TEST(ListLoadingErrors, ThePackedListIsFoundUnderItsLowerCaseName) {
    StringList list;
    MyTools::LoadResList("file_lst", list);
    ASSERT_EQ(list.size(), 9u);
    EXPECT_EQ(list.front(), "Read Me.txt");
    EXPECT_EQ(list.back(), "7.77");
}

}  // namespace
