// The grid layout's shape: columns and rows for a number of children under each constraint.
#include <gtest/gtest.h>

#include "engine/ui/Ui.h"

namespace {

TEST(GridLayout, AFlexibleGridOfCellsTooSmallToCountPutsEveryChildInOneRow) {
    engine::GridLayout grid;
    grid.SetCellSize({1e-30f, 1e-30f});  // 1e33 cells to a row: more than int holds
    int columns = 0, rows = 0;
    grid.Shape(5, 1000, columns, rows);
    EXPECT_EQ(columns, 5);
    EXPECT_EQ(rows, 1);
}

TEST(GridLayout, AFixedCountNearIntsEndGivesOneLineOfEveryChild) {
    engine::GridLayout grid;
    grid.SetConstraint(engine::GridLayout::Constraint::FixedRowCount, 2147483647);
    int columns = 0, rows = 0;
    grid.Shape(5, 1000, columns, rows);
    EXPECT_EQ(columns, 1);
}

}  // namespace
