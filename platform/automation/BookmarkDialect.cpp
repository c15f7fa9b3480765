/*
 * Finds bookmarks in the body of an ODT or DOCX part and writes texts, page breaks and fresh
 * identifiers into its pugixml tree. ForOdt and ForDocx construct a dialect, whose base
 * constructor collects the root's namespace declarations, then call Bind, which turns them into
 * the qualified names the other methods compare with. Marks collects the bookmark elements, EndOf
 * pairs a start with its end, and InsertText picks the paragraph for a text and leaves the nodes
 * to the format's WriteText. Edits go straight into the document passed in, so that document must
 * outlive the dialect.
 */
#include "platform/automation/BookmarkDialect.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <set>

namespace {

// Compared as whole strings with what the root declares: a file that binds its elements to any
// other URI counts as not having the namespace.
const char* const kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
const char* const kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
const char* const kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
const char* const kStyle = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
const char* const kFo = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
const char* const kWord = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// pugixml takes names and values as zero-terminated UTF-8, so a NUL in the text would cut it
// short; InsertText filters the text through XmlSafeText first, which drops it.
std::string Utf8(const QString& s)
{
    return s.toStdString();
}

// The elements under `node` in document order. A loop, not a recursion: a
// file may nest elements deeper than the stack reaches.
void WalkElements(pugi::xml_node node, const std::function<void(pugi::xml_node)>& visit)
{
    // Each element is visited before its children. `node` itself is not visited, so callers that
    // need it call the visitor on it first. The visitor may change attributes, but must leave the
    // element in the tree, because the walk goes on from it.
    pugi::xml_node n = node.first_child();
    while (n && n != node) {
        const bool element = n.type() == pugi::node_element;
        if (element)
            visit(n);
        if (element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs from a last child until some ancestor has a next sibling. Stopping at `node`
        // keeps the walk from running on into what follows the subtree.
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n != node)
            n = n.next_sibling();
    }
}

// ---- ODT ------------------------------------------------------------------

class COdtDialect : public CBookmarkDialect
{
public:
    explicit COdtDialect(pugi::xml_document& doc) : CBookmarkDialect(doc) {}

    // Must succeed before the other methods are used, as it fills the names they compare with. It
    // refuses a root without the office or text namespace, a root that is not document-content,
    // and a body without a text element, such as a spreadsheet's.
    bool Bind()
    {
        m_office = Prefix(kOffice);
        m_text = Prefix(kText);
        if (m_office == "\x01" || m_text == "\x01" ||
            std::string(m_root.name()) != Qualified(m_office, "document-content"))
            return false;
        // A missing child is an empty node in pugixml, and looking for a child of that gives an
        // empty node again, so one check of m_body at the end covers both steps.
        m_body = m_root.child(Qualified(m_office, "body").c_str()).child(Qualified(m_office, "text").c_str());
        m_start = Qualified(m_text, "bookmark-start");
        m_point = Qualified(m_text, "bookmark");
        m_end = Qualified(m_text, "bookmark-end");
        m_nameAttr = Qualified(m_text, "name");
        // The plain paragraph must stay first: InsertPageBreak creates its element from entry 0.
        m_paragraphs = {Qualified(m_text, "p"), Qualified(m_text, "h")};
        return bool(m_body);
    }

    pugi::xml_node EndOf(pugi::xml_node start, const std::vector<pugi::xml_node>& marks) const override
    {
        // A point has no end element and is its own end. Otherwise start and end are paired by
        // name, and the first match in `marks` wins. Freshen leaves bookmark names alone, so
        // `marks` should cover one copy only, or a start may be paired with the end in another
        // copy.
        if (m_point == start.name())
            return start;
        const std::string name = start.attribute(m_nameAttr.c_str()).value();
        for (pugi::xml_node n : marks)
            if (m_end == n.name() && name == n.attribute(m_nameAttr.c_str()).value())
                return n;
        return start;
    }

    bool IsContent(pugi::xml_node child) const override
    {
        // The declarations before the text and the lists after it stand once.
        static const std::set<std::pair<std::string, std::string>> once = {
            {kOffice, "forms"},
            {kText, "tracked-changes"},
            {kText, "variable-decls"},
            {kText, "sequence-decls"},
            {kText, "user-field-decls"},
            {kText, "dde-connection-decls"},
            {kText, "alphabetical-index-auto-mark-file"},
            {kTable, "calculation-settings"},
            {kTable, "content-validations"},
            {kTable, "label-ranges"},
            {kTable, "named-expressions"},
            {kTable, "database-ranges"},
            {kTable, "data-pilot-tables"},
            {kTable, "consolidation"},
            {kTable, "dde-links"},
        };
        // Compared by namespace URI and local name, so the answer does not depend on which
        // prefixes the file declares.
        return child.type() == pugi::node_element && !once.count(Expanded(child));
    }

    // The lists after the text stand at the end of the body: looked for from
    // there, so that each copy costs the same however many came before.
    pugi::xml_node AppendBefore() const override
    {
        static const std::set<std::pair<std::string, std::string>> after = {
            {kTable, "named-expressions"}, {kTable, "database-ranges"}, {kTable, "data-pilot-tables"},
            {kTable, "consolidation"},     {kTable, "dde-links"},
        };
        pugi::xml_node first;
        // Goes backwards over the trailing lists and remembers the earliest one. With a paragraph,
        // named-expressions and database-ranges at the end, it steps over database-ranges, then
        // named-expressions, stops at the paragraph and returns named-expressions. When the last
        // element is a paragraph the result stays empty, which means append at the end.
        for (pugi::xml_node child = m_body.last_child(); child; child = child.previous_sibling()) {
            if (child.type() != pugi::node_element)
                continue;
            if (!after.count(Expanded(child)))
                break;
            first = child;
        }
        return first;
    }

    void InsertPageBreak(pugi::xml_node before) override
    {
        // The break is an empty paragraph whose style breaks before it, so what follows it starts
        // on the new page. An empty `before` puts it at the end of the body.
        pugi::xml_node p = before ? m_body.insert_child_before(m_paragraphs[0].c_str(), before)
                                  : m_body.append_child(m_paragraphs[0].c_str());
        p.append_attribute(Qualified(m_text, "style-name").c_str()) = BreakStyle().c_str();
    }

    // A paragraph or table whose automatic style names a page style, or breaks before.
    bool StartsPage(pugi::xml_node element) const override
    {
        // The text attribute is tried first and the table one is its fallback, so one lookup
        // serves both paragraphs and tables. Prefix gives "\x01" for an undeclared namespace, and
        // a name built from that matches no attribute.
        const std::string name =
            element.attribute(Qualified(m_text, "style-name").c_str())
                .as_string(element.attribute(Qualified(Prefix(kTable), "style-name").c_str()).as_string());
        const std::string style = Prefix(kStyle);
        const std::string fo = Prefix(kFo);
        // Without a style name, or without the style namespace, there is nothing to look up.
        if (name.empty() || style == "\x01")
            return false;
        const pugi::xml_node styles = m_root.child(Qualified(m_office, "automatic-styles").c_str());
        for (pugi::xml_node s : styles.children()) {
            if (name != s.attribute(Qualified(style, "name").c_str()).value())
                continue;
            // An attribute that is present but empty does not count; only a page style that is
            // really named starts a page.
            if (*s.attribute(Qualified(style, "master-page-name").c_str()).value())
                return true;
            // The break stands on a properties child of the style, so the children are all tried
            // whatever their element name.
            for (pugi::xml_node props : s.children())
                if (std::string(props.attribute(Qualified(fo, "break-before").c_str()).value()) == "page")
                    return true;
        }
        return false;
    }

    // Identifiers of elements (lists, paragraphs) must be unique in the document.
    void Freshen(pugi::xml_node copy) override
    {
        // The attribute is removed rather than renumbered, so nothing has to be known about the
        // identifiers already in use.
        const auto fresh = [](pugi::xml_node n) { n.remove_attribute("xml:id"); };
        fresh(copy);
        WalkElements(copy, fresh);
    }

protected:
    void WriteText(pugi::xml_node parent, pugi::xml_node after, const QString& text) override
    {
        // `at` is the node written last. Each new node goes after it, which keeps the nodes in the
        // order of the text; only the first one can be prepended, when `after` is empty.
        pugi::xml_node at = after;
        const auto place = [&](pugi::xml_node_type type, const char* name = nullptr) {
            pugi::xml_node n = at ? parent.insert_child_after(type, at) : parent.prepend_child(type);
            if (name)
                n.set_name(name);
            at = n;
            return n;
        };
        // Blanks after the first of a run, and one at the start, would be
        // dropped by a reader: they go as text:s.
        QString run;
        // Blanks are counted, not written, until the next other character or the end of the text
        // shows how long the run is.
        int blanks = 0;
        bool afterText = false;
        const auto flushRun = [&] {
            if (!run.isEmpty())
                place(pugi::node_pcdata).set_value(Utf8(run).c_str());
            run.clear();
        };
        const auto flushBlanks = [&] {
            if (blanks == 0)
                return;
            // Directly after text, the first blank can stay a plain character. For "a", three
            // blanks and "b" this writes "a ", then a text:s with a count of 2, then "b". At the
            // start or after a tab or break, the whole run goes into the text:s.
            if (afterText) {
                run += QLatin1Char(' ');
                --blanks;
            }
            if (blanks > 0) {
                // The text collected so far has to be placed before the element that follows it,
                // or the two would change places.
                flushRun();
                pugi::xml_node s = place(pugi::node_element, Qualified(m_text, "s").c_str());
                // The count is written only above 1, since a text:s without it stands for a single
                // blank.
                if (blanks > 1)
                    s.append_attribute(Qualified(m_text, "c").c_str()) = blanks;
            }
            blanks = 0;
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char(' ')) {
                ++blanks;
                continue;
            }
            flushBlanks();
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                flushRun();
                place(pugi::node_element,
                      Qualified(m_text, c == QLatin1Char('\t') ? "tab" : "line-break").c_str());
                // A carriage return with a line feed after it is one line break, so the line feed
                // is skipped.
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                afterText = false;
                continue;
            }
            run += c;
            afterText = true;
        }
        // Blanks first, because a trailing one may still be added to `run`, which the next call
        // then writes.
        flushBlanks();
        flushRun();
    }

private:
    // An automatic paragraph style that starts a new page, made once.
    std::string BreakStyle()
    {
        // The name is kept after the first call, so further page breaks share one style.
        if (!m_breakStyle.empty())
            return m_breakStyle;
        // The root may lack these two namespaces, and the style's names need their prefixes, so
        // they are declared before any name is formed.
        const std::string style = Declare(kStyle, "style");
        const std::string fo = Declare(kFo, "fo");
        const std::string automatic = Qualified(m_office, "automatic-styles");
        pugi::xml_node styles = m_root.child(automatic.c_str());
        // The automatic styles must stand before the body. Bind has made sure that there is a body
        // to insert before.
        if (!styles)
            styles = m_root.insert_child_before(automatic.c_str(),
                                                m_root.child(Qualified(m_office, "body").c_str()));
        const std::string nameAttr = Qualified(style, "name");
        std::string name = "VestoriaPageBreak";
        // Looks for a name that no automatic style uses yet: the bare name first, then with 1, 2
        // and so on appended, so that a style already in the file is neither changed nor doubled.
        for (int n = 1;; ++n) {
            bool taken = false;
            for (pugi::xml_node s : styles.children())
                taken = taken || name == s.attribute(nameAttr.c_str()).value();
            if (!taken)
                break;
            name = "VestoriaPageBreak" + std::to_string(n);
        }
        pugi::xml_node s = styles.append_child(Qualified(style, "style").c_str());
        s.append_attribute(nameAttr.c_str()) = name.c_str();
        s.append_attribute(Qualified(style, "family").c_str()) = "paragraph";
        s.append_child(Qualified(style, "paragraph-properties").c_str())
            .append_attribute(Qualified(fo, "break-before").c_str()) = "page";
        m_breakStyle = name;
        return name;
    }

    // m_breakStyle stays empty until the first page break is inserted.
    std::string m_office, m_text, m_breakStyle;
};

// ---- DOCX -----------------------------------------------------------------

class CDocxDialect : public CBookmarkDialect
{
public:
    explicit CDocxDialect(pugi::xml_document& doc) : CBookmarkDialect(doc) {}

    // As in the ODT dialect, this must succeed before anything else is used. m_point is left
    // empty, since this format has no single-element bookmark; IsStart allows for that.
    bool Bind()
    {
        m_w = Prefix(kWord);
        if (m_w == "\x01" || std::string(m_root.name()) != W("document"))
            return false;
        m_body = m_root.child(W("body").c_str());
        m_start = W("bookmarkStart");
        m_end = W("bookmarkEnd");
        m_nameAttr = W("name");
        m_paragraphs = {W("p")};
        return bool(m_body);
    }

    pugi::xml_node EndOf(pugi::xml_node start, const std::vector<pugi::xml_node>& marks) const override
    {
        // Paired by id and not by name, because a bookmarkEnd carries no name. The first end in
        // `marks` with the same id wins; the start itself is returned when there is none.
        const std::string idAttr = W("id");
        const std::string id = start.attribute(idAttr.c_str()).value();
        for (pugi::xml_node n : marks)
            if (m_end == n.name() && id == n.attribute(idAttr.c_str()).value())
                return n;
        return start;
    }

    bool IsContent(pugi::xml_node child) const override
    {
        // AppendBefore gives the section properties or an empty node, and an empty node never
        // equals a real child, so a body without them counts all its elements as content.
        return child.type() == pugi::node_element && child != AppendBefore();
    }

    // The section properties of the body stand last, once.
    pugi::xml_node AppendBefore() const override
    {
        // Nodes that are not elements may follow the last element and are passed over. Only a
        // sectPr that is the last element counts; copies must go before it, since the format wants
        // it last.
        pugi::xml_node last = m_body.last_child();
        while (last && last.type() != pugi::node_element)
            last = last.previous_sibling();
        return last && W("sectPr") == last.name() ? last : pugi::xml_node();
    }

    void InsertPageBreak(pugi::xml_node before) override
    {
        // Here the break is an explicit br of type page in a paragraph of its own, so no style has
        // to be added.
        pugi::xml_node p =
            before ? m_body.insert_child_before(W("p").c_str(), before) : m_body.append_child(W("p").c_str());
        p.append_child(W("r").c_str()).append_child(W("br").c_str()).append_attribute(W("type").c_str()) =
            "page";
    }

    bool StartsPage(pugi::xml_node element) const override
    {
        // Only the paragraph's own properties are looked at, not those of the style it names.
        const pugi::xml_node before = element.child(W("pPr").c_str()).child(W("pageBreakBefore").c_str());
        // The element alone, without a value, means on, hence the default "true". A missing
        // element gives that default as well, so the return line has to test `before` too.
        const std::string on = before.attribute(W("val").c_str()).as_string("true");
        return before && on != "0" && on != "false" && on != "off";
    }

    // Drawing ids are numbered anew, paragraph ids dropped: both must be
    // unique. The highest drawing id is looked for once, then counted on.
    void Freshen(pugi::xml_node copy) override
    {
        // The scan covers the whole body, so it runs only for the first copy. An id that is
        // missing or no number reads as 0 and cannot raise the maximum.
        if (!m_maxDrawingId) {
            unsigned maxId = 0;
            WalkElements(m_body, [&](pugi::xml_node n) {
                if (LocalName(n) == "docPr")
                    maxId = std::max(maxId, n.attribute("id").as_uint());
            });
            m_maxDrawingId = maxId;
        }
        // A reference, so that the count carries over to the next call. With 7 as the highest id,
        // a copy with two drawings gets 8 and 9, and the next copy goes on from 10.
        unsigned& maxId = *m_maxDrawingId;
        const auto fresh = [&](pugi::xml_node n) {
            if (LocalName(n) == "docPr")
                n.attribute("id").set_value(++maxId);
            // The next attribute is fetched before the current one may be removed, because a
            // removed attribute can no longer lead to it.
            for (pugi::xml_attribute a = n.first_attribute(); a;) {
                pugi::xml_attribute next = a.next_attribute();
                const std::string name = a.name();
                // Matches the local name behind any prefix; ":paraId" has 7 characters, so a
                // longer name has a prefix in front of the colon.
                if (name.size() > 7 && (name.ends_with(":paraId") || name.ends_with(":textId")))
                    n.remove_attribute(a);
                a = next;
            }
        };
        fresh(copy);
        WalkElements(copy, fresh);
    }

protected:
    // One run with the formatting of the run before it: texts, tabs and breaks.
    void WriteText(pugi::xml_node parent, pugi::xml_node after, const QString& text) override
    {
        // The new run goes after `after`. Without one it goes to the start of the paragraph, but
        // behind the paragraph properties, which must remain the first child.
        pugi::xml_node r;
        if (after)
            r = parent.insert_child_after(W("r").c_str(), after);
        else if (pugi::xml_node pPr = parent.child(W("pPr").c_str()); pPr && pPr == parent.first_child())
            r = parent.insert_child_after(W("r").c_str(), pPr);
        else
            r = parent.prepend_child(W("r").c_str());
        // Takes the formatting of the nearest run at or before `after`. The search ends at that
        // run even if it has no rPr, so formatting from further back is not picked up. The rPr is
        // copied before any text is added, as it must come first in a run.
        for (pugi::xml_node n = after; n; n = n.previous_sibling()) {
            if (W("r") == n.name()) {
                if (pugi::xml_node rPr = n.child(W("rPr").c_str()))
                    r.append_copy(rPr);
                break;
            }
        }
        QString run;
        const auto flush = [&] {
            if (run.isEmpty())
                return;
            // Without xml:space a reader may drop the blanks at the ends of the text.
            pugi::xml_node t = r.append_child(W("t").c_str());
            t.append_attribute("xml:space") = "preserve";
            t.append_child(pugi::node_pcdata).set_value(Utf8(run).c_str());
            run.clear();
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
                // Writes the text collected so far, so that it stands before the tab or break.
                flush();
                r.append_child(W(c == QLatin1Char('\t') ? "tab" : "br").c_str());
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                    ++i;
                continue;
            }
            run += c;
        }
        flush();
    }

private:
    // The m_w prefix must be set before this is called, which is why Bind does that first.
    std::string W(const char* local) const { return Qualified(m_w, local); }
    static std::string LocalName(pugi::xml_node n)
    {
        // The part after the colon, or the whole name without one: "wp:docPr" gives "docPr". This
        // finds drawings whatever prefix they use.
        const std::string name = n.name();
        const auto colon = name.find(':');
        return colon == std::string::npos ? name : name.substr(colon + 1);
    }

    std::string m_w;
    // Empty means not looked for yet, which is different from 0, a body without drawing ids.
    std::optional<unsigned> m_maxDrawingId;
};

} // namespace

// Only declarations on the root are collected; "xmlns:" has 6 characters, so "xmlns:text" is
// stored under "text". The default namespace is stored under the empty prefix.
CBookmarkDialect::CBookmarkDialect(pugi::xml_document& doc) : m_doc(doc), m_root(doc.document_element())
{
    for (pugi::xml_attribute a : m_root.attributes()) {
        const std::string name = a.name();
        if (name == "xmlns")
            m_namespaces[""] = a.value();
        else if (name.starts_with("xmlns:"))
            m_namespaces[name.substr(6)] = a.value();
    }
}

std::unique_ptr<CBookmarkDialect> CBookmarkDialect::ForOdt(pugi::xml_document& doc)
{
    // A dialect that fails to bind is destroyed here, so a caller that gets a pointer can rely on
    // a body and on the names being set.
    auto dialect = std::make_unique<COdtDialect>(doc);
    return dialect->Bind() ? std::move(dialect) : nullptr;
}

std::unique_ptr<CBookmarkDialect> CBookmarkDialect::ForDocx(pugi::xml_document& doc)
{
    auto dialect = std::make_unique<CDocxDialect>(doc);
    return dialect->Bind() ? std::move(dialect) : nullptr;
}

// An empty result is a real answer, the default namespace, so a missing declaration needs a value
// of its own.
std::string CBookmarkDialect::Prefix(const char* uri) const
{
    for (const auto& [prefix, value] : m_namespaces)
        if (value == uri)
            return prefix;
    return "\x01";
}

std::string CBookmarkDialect::Declare(const char* uri, const char* wanted)
{
    std::string prefix = Prefix(uri);
    if (prefix != "\x01")
        return prefix;
    // If `wanted` already belongs to another URI, a number is appended: "fo" becomes "fo1", then
    // "fo2".
    prefix = wanted;
    for (int n = 1; m_namespaces.count(prefix); ++n)
        prefix = wanted + std::to_string(n);
    // The root and the map are changed together, so that the next Prefix or Declare finds the new
    // prefix and does not declare it twice.
    m_root.append_attribute(("xmlns:" + prefix).c_str()) = uri;
    m_namespaces[prefix] = uri;
    return prefix;
}

std::string CBookmarkDialect::Qualified(const std::string& prefix, const char* local)
{
    // An empty prefix gives the bare local name, without a colon.
    return prefix.empty() ? std::string(local) : prefix + ":" + local;
}

std::pair<std::string, std::string> CBookmarkDialect::Expanded(pugi::xml_node node) const
{
    // Splits the name at the colon and replaces the prefix by its URI. An element with no prefix
    // gets the default namespace; a prefix the root does not declare gives an empty URI.
    const std::string name = node.name();
    const auto colon = name.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : name.substr(0, colon);
    const auto ns = m_namespaces.find(prefix);
    return {ns == m_namespaces.end() ? std::string() : ns->second,
            colon == std::string::npos ? name : name.substr(colon + 1)};
}

bool CBookmarkDialect::IsParagraph(pugi::xml_node node) const
{
    return std::find(m_paragraphs.begin(), m_paragraphs.end(), node.name()) != m_paragraphs.end();
}

std::vector<pugi::xml_node> CBookmarkDialect::Marks(pugi::xml_node first, pugi::xml_node last) const
{
    std::vector<pugi::xml_node> found;
    const auto visit = [&](pugi::xml_node n) {
        if (IsStart(n) || m_end == n.name())
            found.push_back(n);
    };
    if (!first) {
        // `last` has no effect here, as the whole body is searched.
        WalkElements(m_body, visit);
        return found;
    }
    // Goes from `first` to `last` inclusive, or to the end of the siblings when `last` is empty.
    // Each top element is tested itself as well, because WalkElements leaves it out and a bookmark
    // may stand directly in the body.
    for (pugi::xml_node top = first; top; top = top.next_sibling()) {
        if (top.type() == pugi::node_element) {
            visit(top);
            WalkElements(top, visit);
        }
        if (top == last)
            break;
    }
    return found;
}

bool CBookmarkDialect::IsStart(pugi::xml_node mark) const
{
    // The check for an empty m_point matters: a node without a name would otherwise equal it and
    // count as a start.
    return m_start == mark.name() || (!m_point.empty() && m_point == mark.name());
}

QString CBookmarkDialect::NameOf(pugi::xml_node start) const
{
    return QString::fromUtf8(start.attribute(m_nameAttr.c_str()).value());
}

// The outermost paragraph at `node` or under it that comes first (or last):
// the paragraph itself, else its children searched from that end, in a loop.
pugi::xml_node CBookmarkDialect::ParagraphIn(pugi::xml_node node, bool last) const
{
    // These two turn the direction of the search, so the same loop finds the first paragraph or
    // the last one.
    const auto first = [last](pugi::xml_node n) { return last ? n.last_child() : n.first_child(); };
    const auto next = [last](pugi::xml_node n) { return last ? n.previous_sibling() : n.next_sibling(); };
    pugi::xml_node n = node;
    for (;;) {
        if (IsParagraph(n))
            return n;
        if (first(n)) {
            n = first(n);
            continue;
        }
        // Back at `node`, the whole subtree has been searched; climbing no further keeps the
        // search out of its siblings.
        while (n != node && !next(n))
            n = n.parent();
        if (n == node)
            return pugi::xml_node();
        n = next(n);
    }
}

void CBookmarkDialect::InsertText(pugi::xml_node anchor, const QString& text)
{
    const QString safe = XmlSafeText(text);
    // If any ancestor is a paragraph, the text goes right beside the anchor, in the anchor's own
    // parent, which may be an element nested in the paragraph.
    for (pugi::xml_node up = anchor.parent(); up && up != m_body; up = up.parent()) {
        if (IsParagraph(up)) {
            WriteText(anchor.parent(), anchor, safe);
            return;
        }
    }
    // Between paragraphs, rows or cells: into the nearest paragraph, looking
    // back first, then forward, then around the enclosing element.
    for (pugi::xml_node at = anchor; at && at != m_body; at = at.parent()) {
        // Siblings are tried from the nearest outwards. For a bookmark between two table rows,
        // that is the last paragraph of the row above, or the first of the row below if none
        // before has one. Only then does the search move up a level; if it reaches the body
        // without finding a paragraph, nothing is written.
        for (pugi::xml_node n = at.previous_sibling(); n; n = n.previous_sibling())
            if (pugi::xml_node p = ParagraphIn(n, true)) {
                // The last child as anchor puts the text at the end; in an empty paragraph it is
                // an empty node, which means the start.
                WriteText(p, p.last_child(), safe);
                return;
            }
        for (pugi::xml_node n = at.next_sibling(); n; n = n.next_sibling())
            if (pugi::xml_node p = ParagraphIn(n, false)) {
                WriteText(p, pugi::xml_node(), safe);
                return;
            }
    }
}

QString XmlSafeText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    // Works on UTF-16 units. A high surrogate followed by a low one is kept as a pair and must be
    // tested first, since the second branch refuses surrogates; a lone one is dropped. Control
    // characters below 0x20 go too, except tab, line feed and carriage return.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            safe += c;
            safe += text[++i];
        } else if ((u >= 0x20 && !c.isSurrogate() && u != 0xFFFE && u != 0xFFFF) || u == '\t' || u == '\n' ||
                   u == '\r') {
            safe += c;
        }
    }
    return safe;
}
