/*
 * Shows the office's start page by sorting the configured address into one of four kinds and
 * loading or writing the matching page. OnInitialUpdate reads the address, has Classify decide the
 * kind, and keeps the result in m_nStartKind. A local file and the built-in page are loaded
 * through setSource; a web address and a failed one become a small page written here.
 */
#include "frame/WWWView.h"

#include "core/Utilities.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A page of the view's own, in the look of the built-in start page.
QString OwnPage(const QString& body)
{
    return QStringLiteral("<html><head><style>"
                          "body { font-family: sans-serif; color: #202830; margin: 20px; }"
                          "h1 { color: #1f4e79; font-size: x-large; }"
                          "</style></head><body><h1>Vestoria</h1>") +
           body + QStringLiteral("</body></html>");
}

} // namespace

CWWWView::CWWWView(QWidget* parent) : CHtmlCtrl(parent)
{
    setObjectName(QStringLiteral("WWWView"));
    setFrameShape(QFrame::NoFrame);
}

CWWWView::~CWWWView() = default;

QString CWWWView::ReadStartAddress()
{
    const QString ini = QDir::current().filePath(QStringLiteral("Vestoria.ini"));
    return ReadIniString(QStringLiteral("www"), QStringLiteral("url"), QString(), ini).trimmed();
}

QUrl CWWWView::BuiltInPage()
{
    return QUrl(QStringLiteral("qrc:/start/start.html"));
}

// Sorts the address and, for a local file, hands back its absolute path. strLocalPath is cleared
// first, so it holds a path only when the result is File. An http or https address without a host
// is not a link and ends as NotFound.
CWWWView::StartKind CWWWView::Classify(const QString& strAddress, QString& strLocalPath)
{
    strLocalPath.clear();
    if (strAddress.isEmpty())
        return StartKind::BuiltIn;
    const QUrl url(strAddress);
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return StartKind::WebLink;
    QString path;
    // A drive path such as C:\office\start.html parses as a URL with the scheme "c", so the
    // isAbsolute test is what lets it through as a path. Other schemes leave the path empty.
    if (scheme == QLatin1String("file"))
        path = url.toLocalFile();
    else if (scheme.isEmpty() || QFileInfo(strAddress).isAbsolute())
        path = strAddress;
    if (path.isEmpty())
        return StartKind::NotFound;
    const QFileInfo file(QDir::current(), path);
    if (!file.isFile() || !file.isReadable())
        return StartKind::NotFound;
    strLocalPath = file.absoluteFilePath();
    return StartKind::File;
}

void CWWWView::OnInitialUpdate()
{
    const QString address = ReadStartAddress();
    QString path;
    m_nStartKind = Classify(address, path);
    switch (m_nStartKind) {
    case StartKind::BuiltIn:
        setSource(BuiltInPage());
        break;
    case StartKind::File:
        setSource(QUrl::fromLocalFile(path));
        break;
    case StartKind::WebLink: {
        // The pane shows no web pages itself; the address opens in the browser.
        const QString escaped = HtmlEscape(QUrl(address).toString());
        // A single arg call replaces both %1 places, the link target and its text, so one escaped
        // string has to suit an attribute as well as text.
        WriteHtml(OwnPage(QStringLiteral("<p>Úvodná stránka kancelárie je na webe:</p>"
                                         "<p><a href=\"%1\">%1</a></p>"
                                         "<p>Kliknutím na adresu ju otvoríte v prehliadači.</p>")
                              .arg(escaped)));
        break;
    }
    case StartKind::NotFound:
        WriteHtml(OwnPage(QStringLiteral("<p>Úvodnú stránku „%1“ nastavenú v súbore Vestoria.ini "
                                         "(sekcia [www], kľúč url) sa nepodarilo otvoriť.</p>")
                              .arg(HtmlEscape(address))));
        break;
    }
}
