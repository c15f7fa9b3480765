#include "app/QtTranslations.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

#include <memory>

namespace {

QString Shown(const QAbstractButton* button)
{
    return button ? button->text().remove(QLatin1Char('&')) : QStringLiteral("(no button)");
}

// The buttons Qt makes itself, in a message box and in its own file chooser
// (the question before a file is replaced), read Slovak once the program's
// translations are in.
TEST(QtTranslations, QtsOwnButtonsAreSlovak)
{
    const std::unique_ptr<QTranslator> translator(InstallQtTranslations());
    ASSERT_TRUE(translator) << "Qt's Slovak translations are installed with the build's packages";

    const struct
    {
        QMessageBox::StandardButton button;
        const char16_t* text;
    } cases[] = {
        {QMessageBox::Yes, u"Áno"},         {QMessageBox::No, u"Nie"},
        {QMessageBox::Cancel, u"Zrušiť"},   {QMessageBox::Save, u"Uložiť"},
        {QMessageBox::Close, u"Zavrieť"},   {QMessageBox::Open, u"Otvoriť"},
        {QMessageBox::Discard, u"Zahodiť"}, {QMessageBox::Retry, u"Skúsiť znova"},
    };
    for (const auto& c : cases) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Vestoria"), QStringLiteral("?"), c.button);
        EXPECT_EQ(Shown(box.button(c.button)), QString::fromUtf16(c.text));
    }

    QFileDialog chooser;
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    chooser.setAcceptMode(QFileDialog::AcceptSave);
    const auto* buttons = chooser.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(buttons);
    EXPECT_EQ(Shown(buttons->button(QDialogButtonBox::Cancel)), QStringLiteral("Zrušiť"));
}

} // namespace
