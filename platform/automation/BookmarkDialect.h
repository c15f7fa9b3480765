#pragma once
#include <QString>

#include <pugixml.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

// How one document format writes bookmarks, paragraphs, texts and page breaks
// in the XML of its body. pugixml knows no namespaces: element names are
// formed with the prefixes the root element declares.
class CBookmarkDialect
{
public:
    virtual ~CBookmarkDialect() = default;
    // The dialect of a parsed main part; nullptr when it is not that kind of body.
    static std::unique_ptr<CBookmarkDialect> ForOdt(pugi::xml_document& doc);
    static std::unique_ptr<CBookmarkDialect> ForDocx(pugi::xml_document& doc);

    pugi::xml_node Body() const { return m_body; }
    // Every bookmark element (starts, points and ends) in document order,
    // within the children of the body from `first` to `last` (one copy of a
    // filled document); the whole body when `first` is empty.
    std::vector<pugi::xml_node> Marks(pugi::xml_node first = pugi::xml_node(),
                                      pugi::xml_node last = pugi::xml_node()) const;
    // Whether a mark begins a bookmark: a start or a point.
    bool IsStart(pugi::xml_node mark) const;
    QString NameOf(pugi::xml_node start) const;
    // Where a bookmark ends: its end element among `marks`, or the point
    // itself (the start when no end is there).
    virtual pugi::xml_node EndOf(pugi::xml_node start, const std::vector<pugi::xml_node>& marks) const = 0;
    // Whether a child of the body belongs to what a copy repeats (not the
    // declarations before the text nor the section properties after it).
    virtual bool IsContent(pugi::xml_node child) const = 0;
    // The child of the body before which appended copies go; empty: at the end.
    virtual pugi::xml_node AppendBefore() const = 0;
    virtual void InsertPageBreak(pugi::xml_node before) = 0;
    // Whether an element of the body begins a new page by its own style.
    virtual bool StartsPage(pugi::xml_node element) const = 0;
    // What a copy must not share with the pattern it came from.
    virtual void Freshen(pugi::xml_node) {}
    // Inserts the text right after `anchor`; an anchor outside any paragraph
    // puts it at the end of the paragraph before it (or the start of the next).
    void InsertText(pugi::xml_node anchor, const QString& text);

protected:
    explicit CBookmarkDialect(pugi::xml_document& doc);
    // The prefix the root declares for a namespace; "\x01" (no prefix can be that) when none.
    std::string Prefix(const char* uri) const;
    // The same, adding the declaration (with `wanted`, or a free variant of it) when there is none.
    std::string Declare(const char* uri, const char* wanted);
    static std::string Qualified(const std::string& prefix, const char* local);
    // The namespace and local name of an element.
    std::pair<std::string, std::string> Expanded(pugi::xml_node node) const;
    bool IsParagraph(pugi::xml_node node) const;
    // Writes the text's nodes into `parent` after `after`; empty `after`: at the paragraph's start.
    virtual void WriteText(pugi::xml_node parent, pugi::xml_node after, const QString& text) = 0;

    pugi::xml_document& m_doc;
    pugi::xml_node m_root;
    pugi::xml_node m_body;
    std::map<std::string, std::string> m_namespaces; // prefix -> URI, as the root declares them
    std::string m_start, m_point, m_end, m_nameAttr;
    std::vector<std::string> m_paragraphs;

private:
    pugi::xml_node ParagraphIn(pugi::xml_node node, bool last) const;
};

// The characters an XML text may hold (the rest would make the file unreadable).
QString XmlSafeText(const QString& text);
