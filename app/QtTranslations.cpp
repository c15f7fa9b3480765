#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Where Qt now asks for a text under another name than its Slovak catalogue
// keeps it: the standard buttons (Yes, No, Cancel...) moved from the button
// box to the platform's theme, and the catalogue still has them under the
// old name, so every box's buttons came in English.
struct Moved
{
    const char* context;
    const char* catalogued;
};
constexpr Moved kMoved[] = {
    {"QPlatformTheme", "QDialogButtonBox"},
    {"QGnomeTheme", "QDialogButtonBox"},
};

class CQtTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        QString text = QTranslator::translate(context, sourceText, disambiguation, n);
        for (const Moved& moved : kMoved)
            if (text.isEmpty() && qstrcmp(context, moved.context) == 0)
                text = QTranslator::translate(moved.catalogued, sourceText, disambiguation, n);
        return text;
    }
};

} // namespace

QTranslator* InstallQtTranslations()
{
    auto* translator = new CQtTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
