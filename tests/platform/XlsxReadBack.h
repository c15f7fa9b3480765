#pragma once
// Reads a written .xlsx back for the tests: the zip container with zlib, the
// shared strings and the first sheet with Qt's XML reader. Only what the
// program's own workbooks hold: stored or deflated parts, one sheet.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QXmlStreamReader>

#include <cstdint>
#include <map>
#include <vector>
#include <zlib.h>

namespace xlsx_read_back {

inline uint32_t Le(const QByteArray& b, qsizetype at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<uint8_t>(b.at(at + i));
    return v;
}

// The named part of the zip file; empty when it is not there.
inline QByteArray ZipPart(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray zip = file.readAll();
    // The end of central directory record, at most 64 KiB of comment from the end.
    qsizetype end = zip.size() - 22;
    while (end >= 0 && Le(zip, end, 4) != 0x06054b50)
        --end;
    if (end < 0)
        return {};
    const uint32_t count = Le(zip, end + 10, 2);
    qsizetype at = Le(zip, end + 16, 4);
    for (uint32_t i = 0; i < count && at + 46 <= zip.size(); ++i) {
        if (Le(zip, at, 4) != 0x02014b50)
            return {};
        const uint32_t method = Le(zip, at + 10, 2);
        const uint32_t packed = Le(zip, at + 20, 4);
        const uint32_t size = Le(zip, at + 24, 4);
        const uint32_t nameLen = Le(zip, at + 28, 2);
        const uint32_t extraLen = Le(zip, at + 30, 2);
        const uint32_t commentLen = Le(zip, at + 32, 2);
        const uint32_t local = Le(zip, at + 42, 4);
        const QByteArray entry = zip.mid(at + 46, nameLen);
        at += 46 + nameLen + extraLen + commentLen;
        if (QString::fromUtf8(entry) != name)
            continue;
        const qsizetype data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
        const QByteArray raw = zip.mid(data, packed);
        if (method == 0)
            return raw;
        QByteArray out(static_cast<qsizetype>(size), '\0');
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.constData()));
        z.avail_in = static_cast<uInt>(raw.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = static_cast<uInt>(out.size());
        const int rc = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return rc == Z_STREAM_END ? out : QByteArray();
    }
    return {};
}

inline std::vector<QString> SharedStrings(const QString& path)
{
    std::vector<QString> strings;
    QXmlStreamReader xml(ZipPart(path, QStringLiteral("xl/sharedStrings.xml")));
    QString current;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"si")
            current.clear();
        else if (xml.isStartElement() && xml.name() == u"t")
            current += xml.readElementText();
        else if (xml.isEndElement() && xml.name() == u"si")
            strings.push_back(current);
    }
    return strings;
}

// The number format codes of the cell styles, by style index; the format's
// built-in formats by their code as the library names them.
inline std::vector<QString> StyleFormats(const QString& path)
{
    std::map<int, QString> codes = {{0, "General"},  {1, "0"},     {2, "0.00"},      {3, "#,##0"},
                                    {4, "#,##0.00"}, {20, "h:mm"}, {46, "[h]:mm:ss"}};
    std::vector<QString> formats;
    QXmlStreamReader xml(ZipPart(path, QStringLiteral("xl/styles.xml")));
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"cellXfs")
            inCellXfs = false;
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == u"numFmt")
            codes[attrs.value(QLatin1String("numFmtId")).toInt()] =
                attrs.value(QLatin1String("formatCode")).toString();
        else if (xml.name() == u"cellXfs")
            inCellXfs = true;
        else if (inCellXfs && xml.name() == u"xf")
            formats.push_back(codes[attrs.value(QLatin1String("numFmtId")).toInt()]);
    }
    return formats;
}

struct Cell
{
    QString type;   // the t attribute: "s" for a shared string, empty for a number
    QString text;   // the shared string, or the value as written
    QString format; // the number format's code ("General" without a style)
    bool formula = false;
};

struct Sheet
{
    std::map<QString, Cell> cells; // by address ("A1")
    std::map<int, double> widths;  // by column from 1
    bool valid = false;
};

inline Sheet FirstSheet(const QString& path)
{
    Sheet sheet;
    const QByteArray part = ZipPart(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    if (part.isEmpty())
        return sheet;
    const std::vector<QString> strings = SharedStrings(path);
    const std::vector<QString> formats = StyleFormats(path);
    QXmlStreamReader xml(part);
    QString address;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == u"col") {
            const int min = attrs.value(QLatin1String("min")).toInt();
            const int max = attrs.value(QLatin1String("max")).toInt();
            for (int c = min; c <= max; ++c)
                sheet.widths[c] = attrs.value(QLatin1String("width")).toDouble();
        } else if (xml.name() == u"c") {
            address = attrs.value(QLatin1String("r")).toString();
            Cell& cell = sheet.cells[address];
            cell.type = attrs.value(QLatin1String("t")).toString();
            const auto style = static_cast<size_t>(attrs.value(QLatin1String("s")).toULong());
            cell.format = style < formats.size() ? formats[style] : QStringLiteral("General");
        } else if (xml.name() == u"f") {
            sheet.cells[address].formula = true;
        } else if (xml.name() == u"v") {
            Cell& cell = sheet.cells[address];
            const QString v = xml.readElementText();
            const auto index = static_cast<size_t>(v.toULong());
            cell.text = cell.type == u"s" && index < strings.size() ? strings[index] : v;
        }
    }
    sheet.valid = !xml.hasError();
    return sheet;
}

} // namespace xlsx_read_back
