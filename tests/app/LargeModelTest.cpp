// A model whose grids would need more memory than the window allows itself is opened only when
// the user says so, and then its empty sections take no memory.

#include <utility>

#include "WindowFixture.h"
#include "tests/support/EmptySpanModel.h"

namespace quolm::test {
namespace {

TEST_F(WindowTest, AModelTooLargeForTheMachineIsOpenedOnlyWhenTheUserSaysSo) {
    const fs::path file = Dir / "empty.vxl";
    {
        const std::vector<std::uint8_t> bytes = EmptySpanModel(64);
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    Window->ModelMemoryAllowance = 1ull << 30;
    Boxes.Answer(TModalResult::mrNo);
    Window->OpenVoxel(file.string());
    ASSERT_EQ(Boxes.Texts(),
              std::vector<std::string>{"empty.vxl needs 4.2 GB of memory. Open it?"});
    EXPECT_EQ(Boxes.Shown[0].Type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(Boxes.Shown[0].Buttons, TMsgDlgButtons::mbYesNo);
    EXPECT_FALSE(Window->Editor().IsEditable);

    Boxes.Shown.clear();
    Boxes.Answer(TModalResult::mrYes);
    Window->OpenVoxel(file.string());
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    ASSERT_TRUE(Window->Editor().IsEditable);
    ASSERT_EQ(Window->Document().VoxelFile()->Sections.size(), 64u);
    QApplication::processEvents();
    Painted(0);
    for (const auto& section : Window->Document().VoxelFile()->Sections) {
        EXPECT_FALSE(section->HasGridMemory());
    }
    // Drawing into the active section gives it its grid, and only it.
    Window->Document().ActiveSection()->SetVoxel(1, 1, 1, {20, 0, 0, 1});
    EXPECT_TRUE(Window->Document().ActiveSection()->HasGridMemory());
    EXPECT_FALSE(Window->Document().VoxelFile()->Sections[1]->HasGridMemory());

    // Within the allowance, nothing is asked.
    Boxes.Shown.clear();
    Window->ModelMemoryAllowance = 8ull << 30;
    Window->Document().SetChanged(false);
    Window->OpenVoxel(file.string());
    EXPECT_TRUE(Boxes.Shown.empty());
}

} // namespace
} // namespace quolm::test
