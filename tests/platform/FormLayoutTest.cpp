/*
 * Builds a dialog once for each pairing of button style and pressed button, and checks the layout
 * helpers through what Qt reports. Both styles go into the same grid cell and meet the same
 * expectations. The click comes last because it closes the dialog whose result is compared.
 */
#include "platform/ui/FormLayout.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// Both button styles carry the same captions, ids and default, and close the
// dialog the same way; a labelled row reaches its field through the label.
TEST(FormLayout, OkCancelStylesCloseTheDialogAndLabelsLeadToTheirFields)
{
    for (const bool box : {true, false}) {
        for (const bool pressOk : {true, false}) {
            QDialog dialog;
            auto* grid = new QGridLayout(&dialog);
            auto* edit = new QLineEdit(&dialog);
            QLabel* label = AddLabelledRow(grid, 0, QStringLiteral("&Meno :"), edit, 1, 2);
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->buddy(), edit);
            int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(grid->indexOf(edit), &row, &column, &rowSpan, &columnSpan);
            // With 1 and 2 as the last arguments the field lands in row 0, column 2, and spans 2
            // columns.
            EXPECT_EQ(std::make_tuple(row, column, columnSpan), std::make_tuple(0, 2, 2));
            // An empty caption yields no label, so a caller may get null.
            EXPECT_EQ(AddLabelledRow(grid, 1, QString(), new QLineEdit(&dialog)), nullptr);

            QPushButton* ok = nullptr;
            if (box)
                grid->addWidget(NewOkCancelBox(&dialog, &ok), 2, 0, 1, 4);
            else
                grid->addLayout(NewOkCancelRow(&dialog, &ok), 2, 0, 1, 4);
            // The helpers hand back only the OK button, so cancel is looked up by its object name.
            auto* cancel = dialog.findChild<QPushButton*>(QStringLiteral("2"));
            ASSERT_NE(ok, nullptr);
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(ok->objectName(), "1");
            EXPECT_EQ(ok->text(), "OK");
            EXPECT_EQ(cancel->text(), "Zrušiť");
            EXPECT_TRUE(ok->isDefault());

            // open() returns at once, whereas exec() would block before the click.
            dialog.open();
            (pressOk ? ok : cancel)->click();
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), pressOk ? QDialog::Accepted : QDialog::Rejected) << box;
        }
    }
}

} // namespace
