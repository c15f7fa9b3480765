/*
 * Translates SQL of the Jet dialect into SQL that SQLite reads, and takes a SELECT apart so that
 * callers can rebuild it in other forms. Text goes through Tokenize, RewriteTokens and BuildTree
 * to a tree whose groups are the parenthesised parts, and EmitSeq writes that tree back as text.
 * AnalyzeJetSql and the helpers after it walk the same tree by index ranges [from, to) and
 * describe the statement by emitted pieces. Constructs known to differ between the dialects end in
 * an exception, while a statement that merely lacks a wanted shape leaves result fields empty.
 */
#include "platform/db/JetSql.h"

#include "platform/db/JetSqlTree.h"

#include "platform/db/DbError.h"
#include "platform/db/OleDate.h"
#include "platform/sys/AppError.h"

#include <QRegularExpression>
#include <QSet>

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

namespace {

using namespace jetsql;




// Refuses the whole statement by throwing. Being noreturn, it lets callers go on as if the tested
// condition held, with no return after the call.
[[noreturn]] void Unsupported(const QString& what)
{
    ThrowDbError(CAppError::kDbError,
                 QStringLiteral("Príkaz SQL obsahuje nepodporovanú konštrukciu: %1").arg(what));
}

// isLetter covers all of Unicode, so names with Slovak diacritics are read without brackets.
bool IsIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// Digits and $ may continue a name but not begin one.
bool IsIdentPart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Reads the inside of a #...# literal as month/day/year with an optional time and gives the date
// as a number in text form. #3/4/2001# is therefore 4 March, not 3 April. Text that does not
// match, or a day such as 2/30/2001, is refused.
QString DateLiteral(const QString& body)
{
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{1,4})(?:\s+(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?)?\s*$)"));
    const QRegularExpressionMatch m = re.match(body);
    if (!m.hasMatch())
        Unsupported(QStringLiteral("dátum #%1#").arg(body));
    const int month = m.captured(1).toInt();
    const int day = m.captured(2).toInt();
    const int year = m.captured(3).toInt();
    // Groups for an absent time are empty strings and toInt makes them 0, so a date alone means
    // midnight and absent seconds mean :00.
    const int hour = m.captured(4).toInt();
    const int minute = m.captured(5).toInt();
    const int second = m.captured(6).toInt();
    // A year of one or two digits is refused, since its century would have to be guessed; 1/2/99
    // fails while 1/2/0099 passes this test and is left to the range check below.
    if (m.captured(3).size() < 3 || !QDate::isValid(year, month, day) || hour > 23 || minute > 59 ||
        second > 59)
        Unsupported(QStringLiteral("dátum #%1#").arg(body));
    const double value = OleFromDateTime(QDate(year, month, day), QTime(hour, minute, second));
    if (!IsValidOleDate(value))
        ThrowDbError(CAppError::kDbError,
                     QStringLiteral("Dátum #%1# je mimo rozsahu, ktorý súbor s údajmi pozná (1. 1. 100 až "
                                    "31. 12. 9999).")
                         .arg(body));
    // Seventeen significant digits are enough for a double to read back as the identical value, so
    // equality with a stored date is not lost to rounding.
    return QString::number(value, 'g', 17);
}

// Words refused wherever they stand as a plain identifier, called or not. The list is in upper
// case because RewriteTokens looks up the upper-cased word. A name in brackets or beside a dot
// never reaches this lookup, so [Mod] and T.Mod remain usable as columns.
const QSet<QString>& DeniedWords()
{
    static const QSet<QString> words = {
        QStringLiteral("TOP"),   QStringLiteral("DISTINCTROW"), QStringLiteral("TRANSFORM"),
        QStringLiteral("PIVOT"), QStringLiteral("PARAMETERS"),  QStringLiteral("MOD"),
        QStringLiteral("CASE"),  QStringLiteral("EQV"),         QStringLiteral("IMP"),
        QStringLiteral("XOR"),
    };
    return words;
}

// Functions of the dialect that SQLite lacks or reads differently.
const QSet<QString>& DeniedFunctions()
{
    // These are refused only when an opening parenthesis follows, so a column called Date or Year
    // still passes as a name. Entries must be in upper case to match.
    static const QSet<QString> words = {
        QStringLiteral("NZ"),        QStringLiteral("FORMAT"),    QStringLiteral("VAL"),
        QStringLiteral("STR"),       QStringLiteral("CSTR"),      QStringLiteral("CLNG"),
        QStringLiteral("CINT"),      QStringLiteral("CDBL"),      QStringLiteral("CDATE"),
        QStringLiteral("CBOOL"),     QStringLiteral("CCUR"),      QStringLiteral("CSNG"),
        QStringLiteral("CVAR"),      QStringLiteral("ISNULL"),    QStringLiteral("DATESERIAL"),
        QStringLiteral("DATEADD"),   QStringLiteral("DATEDIFF"),  QStringLiteral("DATEPART"),
        QStringLiteral("DATEVALUE"), QStringLiteral("TIMEVALUE"), QStringLiteral("TIMESERIAL"),
        QStringLiteral("NOW"),       QStringLiteral("DATE"),      QStringLiteral("TIME"),
        QStringLiteral("YEAR"),      QStringLiteral("MONTH"),     QStringLiteral("DAY"),
        QStringLiteral("HOUR"),      QStringLiteral("MINUTE"),    QStringLiteral("SECOND"),
        QStringLiteral("WEEKDAY"),   QStringLiteral("UCASE"),     QStringLiteral("LCASE"),
        QStringLiteral("LEN"),       QStringLiteral("MID"),       QStringLiteral("LEFT"),
        QStringLiteral("RIGHT"),     QStringLiteral("INSTR"),     QStringLiteral("STRCOMP"),
        QStringLiteral("SPACE"),     QStringLiteral("STRING"),    QStringLiteral("CHOOSE"),
        QStringLiteral("SWITCH"),    QStringLiteral("INT"),       QStringLiteral("FIX"),
        QStringLiteral("SGN"),       QStringLiteral("SQR"),       QStringLiteral("ROUND"),
        QStringLiteral("LAST"),      QStringLiteral("DLOOKUP"),   QStringLiteral("DCOUNT"),
        QStringLiteral("DSUM"),      QStringLiteral("STDEV"),     QStringLiteral("VAR"),
    };
    return words;
}




// Cuts the text into tokens that already carry SQLite spelling for texts and dates. The order of
// the tests matters: comments are looked for before operators, and numbers before names. Every
// branch either moves i forward or throws, which is what ends the loop.
std::vector<Token> Tokenize(const QString& sql)
{
    std::vector<Token> out;
    const int n = sql.size();
    int i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Tested before the operators, because otherwise the two characters would pass as two
        // minus signs and the rest of the comment would be read as SQL.
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-'))
            Unsupported(QStringLiteral("komentár --"));
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))
            Unsupported(QStringLiteral("komentár /*"));
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // The dialect reads both quotes as a text; SQLite reads "..." as a name.
            QString value;
            int j = i + 1;
            for (;;) {
                if (j >= n)
                    Unsupported(QStringLiteral("neukončený text"));
                // A doubled quote of the kind that opened the text stands for one such character;
                // the other kind of quote is ordinary content. A single one closes the text, and j
                // is left on it.
                if (sql[j] == c) {
                    if (j + 1 < n && sql[j + 1] == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += sql[j++];
            }
            // The value is held unescaped up to here and is now escaped for single quotes. The
            // input "it's" becomes 'it''s', and 'O''Neil' is undone to O'Neil and then written as
            // 'O''Neil' again.
            value.replace(QLatin1Char('\''), QStringLiteral("''"));
            out.push_back({Tok::String, QLatin1Char('\'') + value + QLatin1Char('\'')});
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('[')) {
            const int j = sql.indexOf(QLatin1Char(']'), i + 1);
            if (j < 0)
                Unsupported(QStringLiteral("neukončený názov ["));
            // The token keeps its brackets, so it is emitted as it came and cannot be mistaken for
            // a keyword. The first ] closes the name; there is no escape for it.
            out.push_back({Tok::Bracket, sql.mid(i, j - i + 1)});
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('#')) {
            const int j = sql.indexOf(QLatin1Char('#'), i + 1);
            if (j < 0)
                Unsupported(QStringLiteral("neukončený dátum #"));
            // A date goes on as a Number token, so later steps treat it like any numeric literal.
            out.push_back({Tok::Number, DateLiteral(sql.mid(i + 1, j - i - 1))});
            i = j + 1;
            continue;
        }
        // A dot begins a number only if a digit follows and the token before is no identifier:
        // ".5" after an operator is a number, while the dot straight after a word stays an
        // operator between names.
        if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && sql[i + 1].isDigit() &&
                            (out.empty() || out.back().kind != Tok::Ident))) {
            int j = i;
            while (j < n && (sql[j].isDigit() || sql[j] == QLatin1Char('.')))
                ++j;
            // The exponent is taken only if a digit follows the e and its optional sign. In "2e-3"
            // all four characters belong to the number; in "2e" the number ends before the e, and
            // the check below then refuses it.
            if (j < n && (sql[j] == QLatin1Char('e') || sql[j] == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (sql[k] == QLatin1Char('+') || sql[k] == QLatin1Char('-')))
                    ++k;
                if (k < n && sql[k].isDigit()) {
                    j = k;
                    while (j < n && sql[j].isDigit())
                        ++j;
                }
            }
            // A letter glued to a number, as in 12abc, is refused here. Otherwise it would split
            // into the number 12 and a name, which SQL could read as a value with an alias.
            if (j < n && IsIdentPart(sql[j]))
                Unsupported(sql.mid(i, j - i + 1));
            out.push_back({Tok::Number, sql.mid(i, j - i)});
            i = j;
            continue;
        }
        if (IsIdentStart(c)) {
            int j = i + 1;
            while (j < n && IsIdentPart(sql[j]))
                ++j;
            out.push_back({Tok::Ident, sql.mid(i, j - i)});
            i = j;
            continue;
        }
        switch (c.unicode()) {
        case '(':
            out.push_back({Tok::LParen, QStringLiteral("(")});
            ++i;
            continue;
        case ')':
            out.push_back({Tok::RParen, QStringLiteral(")")});
            ++i;
            continue;
        case ',':
            out.push_back({Tok::Comma, QStringLiteral(",")});
            ++i;
            continue;
        case '?':
            out.push_back({Tok::Param, QStringLiteral("?")});
            ++i;
            continue;
        case ';':
            // A closing semicolon is harmless; anything after it is a second statement.
            for (int j = i + 1; j < n; ++j)
                if (!sql[j].isSpace())
                    Unsupported(QStringLiteral("druhý príkaz za ;"));
            // Ends the loop, so the semicolon itself gives no token and the emitted text has none.
            i = n;
            continue;
        default:
            break;
        }
        // Pairs are tried before single characters. Read singly, "<=" would become two tokens, and
        // Append would write them back with a space between, which is no operator. The shifts are
        // recognised too, so that RewriteTokens can refuse them by name.
        static const char* const twoChar[] = {"<=", ">=", "<>", "!=", "==", "||", "<<", ">>"};
        bool matched = false;
        for (const char* op : twoChar) {
            if (sql.mid(i, 2) == QLatin1String(op)) {
                out.push_back({Tok::Op, QString::fromLatin1(op)});
                i += 2;
                matched = true;
                break;
            }
        }
        if (matched)
            continue;
        if (QStringLiteral("+-*/%=<>.").contains(c)) {
            out.push_back({Tok::Op, QString(c)});
            ++i;
            continue;
        }
        // & (the dialect's joining of texts, bitwise in SQLite), \ (integer division),
        // ! (form references), names of parameters, backquotes ...
        Unsupported(QString(c));
    }
    return out;
}

// Rewrites of single tokens: booleans, DELETE *, keywords used as names
// (Order, or any keyword beside a dot), refused words.
void RewriteTokens(std::vector<Token>& toks)
{
    // The size is read anew on each pass because the DELETE * case erases a token. That erasure is
    // behind t, so the reference stays valid.
    for (size_t i = 0; i < toks.size(); ++i) {
        Token& t = toks[i];
        if (t.kind == Tok::Op && (t.text == QLatin1String("<<") || t.text == QLatin1String(">>")))
            Unsupported(t.text);
        if (t.kind != Tok::Ident)
            continue;
        // Decided before the refused words and the booleans, since T.Yes or T.Mod is a column and
        // must not become -1 or an error. A dot on either side is enough.
        const bool qualified =
            (i > 0 && toks[i - 1].kind == Tok::Op && toks[i - 1].text == QLatin1String(".")) ||
            (i + 1 < toks.size() && toks[i + 1].kind == Tok::Op && toks[i + 1].text == QLatin1String("."));
        if (qualified) {
            // Beside a dot a word is always a name: a keyword there ("FieldSetting.Order") is quoted.
            const QByteArray word = t.text.toUtf8();
            // Only real SQLite keywords are bracketed; other words keep their spelling as
            // identifiers. The length is passed in bytes of UTF-8, not in characters.
            if (sqlite3_keyword_check(word.constData(), static_cast<int>(word.size())))
                t = {Tok::Bracket, QStringLiteral("[") + t.text + QStringLiteral("]")};
            continue;
        }
        const QString upper = t.text.toUpper();
        // This looks for the parenthesis as a flat token, which is why the rewriting runs before
        // BuildTree folds parentheses into groups.
        const bool call = i + 1 < toks.size() && toks[i + 1].kind == Tok::LParen;
        if (DeniedWords().contains(upper) ||
            (call && DeniedFunctions().contains(upper) &&
             !(upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT"))))
            Unsupported(t.text);
        // Both function names are left out of the test above so that the message here can show the
        // parentheses, which tells the call apart from the join word.
        if (call && (upper == QLatin1String("LEFT") || upper == QLatin1String("RIGHT"))) {
            // LEFT ( ... ) is a function call unless it joins: "LEFT JOIN (".
            Unsupported(t.text + QStringLiteral("()"));
        }
        // A word that is called is a function name and must not be turned into a boolean or a
        // bracketed name.
        if (call)
            continue;
        if (upper == QLatin1String("TRUE") || upper == QLatin1String("YES")) {
            // True is -1 in this dialect. The parentheses belong to the token's text, so a minus
            // before it gives "x - (-1)" and the value stays one operand.
            t = {Tok::Number, QStringLiteral("(-1)")};
        } else if (upper == QLatin1String("FALSE") || upper == QLatin1String("NO")) {
            t = {Tok::Number, QStringLiteral("0")};
        } else if (upper == QLatin1String("DELETE") && i + 1 < toks.size() && toks[i + 1].kind == Tok::Op &&
                   toks[i + 1].text == QLatin1String("*")) {
            // Jet accepts "DELETE * FROM T" but SQLite does not, so the star is dropped and
            // "DELETE FROM T" remains.
            toks.erase(toks.begin() + static_cast<std::ptrdiff_t>(i + 1));
        } else if (upper == QLatin1String("ORDER") && !(i + 1 < toks.size() && IsWord(toks[i + 1], "BY"))) {
            // ORDER without BY can only be a column or table of that name, and SQLite would stop
            // at the keyword if it were not bracketed.
            t = {Tok::Bracket, QStringLiteral("[") + t.text + QStringLiteral("]")};
        }
    }
}

// Builds one level of the tree; an opening parenthesis starts a recursive call for the level
// inside. The index i is shared by all levels, and a nested call returns with i just past its
// closing parenthesis. For "f(a, (b))" the top level holds f and one group, whose children are a,
// the comma and another group. `nested` tells whether a closing parenthesis is expected or an
// error.
std::vector<Node> BuildTree(const std::vector<Token>& toks, size_t& i, bool nested)
{
    std::vector<Node> seq;
    while (i < toks.size()) {
        const Token& t = toks[i];
        if (t.kind == Tok::RParen) {
            if (!nested)
                Unsupported(QStringLiteral("nadbytočná zátvorka )"));
            ++i;
            return seq;
        }
        if (t.kind == Tok::LParen) {
            // A group node carries the opening parenthesis as its token. Its kind is thus never
            // Ident, Comma or Op, which is why some tests further on can look at tok without
            // asking for group first.
            Node g{t, true, {}};
            ++i;
            g.children = BuildTree(toks, i, true);
            seq.push_back(std::move(g));
            continue;
        }
        seq.push_back(Node{t, false, {}});
        ++i;
    }
    if (nested)
        Unsupported(QStringLiteral("chýbajúca zátvorka )"));
    return seq;
}



// Whether an operand can begin at this node. Keywords cannot begin one, so the expression parser
// stops at words such as FROM or AND and leaves them to EmitSeq.
bool IsAtomStart(const Node& n)
{
    if (n.group)
        return true;
    switch (n.tok.kind) {
    case Tok::Bracket:
    case Tok::String:
    case Tok::Number:
    case Tok::Param:
        return true;
    case Tok::Ident:
        return !IsKeyword(n.tok);
    default:
        return false;
    }
}

// Joins pieces with one space, except after ( and . and before ), comma and dot. Comparing emitted
// texts, as GroupedViewKey and ParsedCondition do, relies on this spacing being the same every
// time.
void Append(QString& out, const QString& piece)
{
    if (!out.isEmpty() && !piece.isEmpty()) {
        const QChar last = out.back();
        const QChar first = piece.front();
        const bool tight = last == QLatin1Char('(') || last == QLatin1Char('.') ||
                           first == QLatin1Char(')') || first == QLatin1Char(',') ||
                           first == QLatin1Char('.');
        if (!tight)
            out += QLatin1Char(' ');
    }
    out += piece;
}

// Declared ahead because emission is mutually recursive: EmitSeq parses sums, sums reach factors,
// and a factor that is a group or a call comes back here through EmitGroup.
QString EmitSeq(const std::vector<Node>& seq, size_t from, size_t to);

QString EmitGroup(const Node& g)
{
    return QStringLiteral("(") + EmitSeq(g.children, 0, g.children.size()) + QStringLiteral(")");
}

// One operand of * and /: unary signs, then a name, call, literal or group.
size_t ParseFactor(const std::vector<Node>& seq, size_t i, size_t to, QString& out)
{
    // Appends to `out`, whereas ParseTerm and ParseSum replace theirs. Signs are written first and
    // Append then puts a space before the operand, so -a comes out as "- a". If no operand
    // follows, the index is returned as it stands after the signs.
    while (i < to && (IsOp(seq[i], "-") || IsOp(seq[i], "+"))) {
        out += seq[i].tok.text;
        ++i;
    }
    if (i >= to || !IsAtomStart(seq[i]))
        return i;
    const Node& n = seq[i];
    if (n.group) {
        Append(out, EmitGroup(n));
        ++i;
    } else if (IsNameToken(n)) {
        QString name = n.tok.text;
        ++i;
        // Collects a dotted name whole, including a final star (T.*) and a keyword after the dot,
        // which could not begin an operand by itself.
        while (i + 1 < to && IsOp(seq[i], ".") &&
               (IsNameToken(seq[i + 1]) || IsOp(seq[i + 1], "*") ||
                (!seq[i + 1].group && seq[i + 1].tok.kind == Tok::Ident))) {
            name += QLatin1Char('.') + seq[i + 1].tok.text;
            i += 2;
        }
        // A group straight after a name is its argument list and is attached without a space: Sum
        // followed by (x) gives "Sum(x)". A keyword such as IN never comes this way, so its list
        // is written as "IN (1, 2)".
        if (i < to && seq[i].group) {
            name += EmitGroup(seq[i]);
            ++i;
        }
        Append(out, name);
    } else {
        Append(out, n.tok.text);
        ++i;
    }
    // COLLATE binds tighter than the arithmetic operators, so it has to stay with this operand;
    // left for later, it would end the sum too early and split the expression.
    if (i + 1 < to && !seq[i].group && IsWord(seq[i].tok, "COLLATE")) {
        Append(out, seq[i].tok.text);
        Append(out, seq[i + 1].group ? EmitGroup(seq[i + 1]) : seq[i + 1].tok.text);
        i += 2;
    }
    return i;
}

// A product: factors joined by *, /, % and ||. Division is always real.
size_t ParseTerm(const std::vector<Node>& seq, size_t i, size_t to, QString& out)
{
    QString term;
    bool divides = false;
    i = ParseFactor(seq, i, to, term);
    while (i < to && (IsOp(seq[i], "*") || IsOp(seq[i], "/") || IsOp(seq[i], "%") || IsOp(seq[i], "||"))) {
        if (IsOp(seq[i], "/"))
            divides = true;
        Append(term, seq[i].tok.text);
        i = ParseFactor(seq, i + 1, to, term);
    }
    // SQLite divides two integers as integers, so 7 / 2 would give 3. With the prefix the product
    // is worked out from the left as "1.0 * 7 / 2", which is 3.5. One prefix serves the whole
    // term, however many divisions it has.
    out = divides ? QStringLiteral("1.0 * ") + term : term;
    return i;
}

// A sum: terms joined by + and -; '+' becomes jet_plus.
size_t ParseSum(const std::vector<Node>& seq, size_t i, size_t to, QString& out)
{
    // Terms and operators are collected first, because the form of the result depends on whether
    // any + occurs. Then ops[k] stands between terms[k] and terms[k + 1].
    QStringList terms;
    QStringList ops;
    QString term;
    i = ParseTerm(seq, i, to, term);
    terms << term;
    while (i < to && (IsOp(seq[i], "+") || IsOp(seq[i], "-"))) {
        ops << seq[i].tok.text;
        i = ParseTerm(seq, i + 1, to, term);
        terms << term;
    }
    // With minus signs alone the sum keeps its ordinary form, "a - b - c", and no function call is
    // brought in.
    if (!ops.contains(QStringLiteral("+"))) {
        out = terms[0];
        for (int k = 0; k < ops.size(); ++k)
            out += QLatin1Char(' ') + ops[k] + QLatin1Char(' ') + terms[k + 1];
        return i;
    }
    // Folds from the left to keep the order of evaluation: "a + b - c" becomes "(jet_plus(a, b) -
    // c)" and "a - b + c" becomes "jet_plus((a - b), c)". Both operands go into one arg call on
    // purpose, since chained calls would also replace a %1 or %2 inside an operand's own text,
    // such as a LIKE pattern.
    QString acc = terms[0];
    for (int k = 0; k < ops.size(); ++k)
        acc = ops[k] == QLatin1String("+") ? QStringLiteral("jet_plus(%1, %2)").arg(acc, terms[k + 1])
                                           : QStringLiteral("(%1 - %2)").arg(acc, terms[k + 1]);
    out = acc;
    return i;
}

// True for a name or a dotted chain of names: name nodes at even offsets, dots at odd ones. The
// length must be odd, so that "T." with a trailing dot fails. An empty range is no column.
bool IsPlainColumn(const std::vector<Node>& seq, size_t from, size_t to)
{
    if (from >= to)
        return false;
    for (size_t k = from; k < to; ++k) {
        const bool even = (k - from) % 2 == 0;
        if (even ? !IsNameToken(seq[k]) : !IsOp(seq[k], "."))
            return false;
    }
    return (to - from) % 2 == 1;
}

// ORDER BY items from `i`; an item that is no plain column sorts as SLOVAK.
size_t EmitOrderBy(const std::vector<Node>& seq, size_t i, size_t to, QString& out)
{
    // One pass handles one item. Commas and the LIMIT or OFFSET words are looked for at this level
    // only; those inside parentheses belong to the group.
    while (i < to) {
        size_t end = i;
        while (end < to && !(!seq[end].group && seq[end].tok.kind == Tok::Comma) &&
               !(!seq[end].group && (IsWord(seq[end].tok, "LIMIT") || IsWord(seq[end].tok, "OFFSET"))))
            ++end;
        size_t exprEnd = end;
        bool hasCollate = false;
        // An item that names its own collation keeps it; a second COLLATE would override the one
        // written.
        for (size_t k = i; k < end; ++k)
            if (!seq[k].group && IsWord(seq[k].tok, "COLLATE"))
                hasCollate = true;
        // Steps back over the direction and NULLS words, since COLLATE has to stand before them:
        // "Trim(T.a) DESC" becomes "Trim(T.a) COLLATE SLOVAK DESC".
        while (exprEnd > i && !seq[exprEnd - 1].group &&
               (IsWord(seq[exprEnd - 1].tok, "ASC") || IsWord(seq[exprEnd - 1].tok, "DESC") ||
                IsWord(seq[exprEnd - 1].tok, "FIRST") || IsWord(seq[exprEnd - 1].tok, "LAST") ||
                IsWord(seq[exprEnd - 1].tok, "NULLS")))
            --exprEnd;
        Append(out, EmitSeq(seq, i, exprEnd));
        // SQLite sorts a plain column by the collation declared for it, but the result of an
        // expression has none and would be compared byte by byte.
        if (!hasCollate && !IsPlainColumn(seq, i, exprEnd))
            Append(out, QStringLiteral("COLLATE SLOVAK"));
        if (exprEnd < end)
            Append(out, EmitSeq(seq, exprEnd, end));
        if (end < to && seq[end].tok.kind == Tok::Comma) {
            Append(out, QStringLiteral(","));
            i = end + 1;
        } else {
            // Stops at the end or on LIMIT or OFFSET without writing that word; EmitSeq goes on
            // from this index.
            return end;
        }
    }
    return i;
}

// Writes seq[from, to) as SQLite text. At each node it tries ORDER BY, then an arithmetic
// expression, and otherwise copies the node: keywords, comparisons and commas go that last way.
// Since groups are emitted through here as well, subqueries get the same treatment as the outer
// statement.
QString EmitSeq(const std::vector<Node>& seq, size_t from, size_t to)
{
    QString out;
    size_t i = from;
    while (i < to) {
        const Node& n = seq[i];
        if (!n.group && IsWord(n.tok, "ORDER") && i + 1 < to && IsWord(seq[i + 1].tok, "BY")) {
            Append(out, n.tok.text);
            Append(out, seq[i + 1].tok.text);
            i = EmitOrderBy(seq, i + 2, to, out);
            continue;
        }
        if (IsAtomStart(n) || IsOp(n, "-") || IsOp(n, "+")) {
            QString expr;
            const size_t next = ParseSum(seq, i, to, expr);
            // Guards against standing still: an expression that took no node falls through to the
            // copy below, which always moves on by one.
            if (next > i) {
                Append(out, expr);
                i = next;
                continue;
            }
        }
        Append(out, n.group ? EmitGroup(n) : n.tok.text);
        ++i;
    }
    return out;
}

// First() and Last() take the row a group meets first or last: a join
// written another way meets the rows in another order.
bool TakesRowsInOrder(const std::vector<Node>& seq)
{
    // The word must be followed by a group, which tells the function First(x) from the sorting
    // words NULLS FIRST. Groups are searched to any depth, so one such call in a subquery is
    // enough to keep Parse from rewriting the joins.
    for (size_t k = 0; k < seq.size(); ++k) {
        const Node& n = seq[k];
        if (n.group) {
            if (TakesRowsInOrder(n.children))
                return true;
        } else if ((IsWord(n.tok, "FIRST") || IsWord(n.tok, "LAST")) && k + 1 < seq.size() && seq[k + 1].group) {
            return true;
        }
    }
    return false;
}

// The common way from text to tree. Tokens are rewritten while still flat, because those rules
// look at neighbouring tokens. Joins are rewritten last, since that needs the tree. Anything
// refused on the way leaves as an exception.
std::vector<Node> Parse(const QString& sql, bool rewriteJoins)
{
    std::vector<Token> toks = Tokenize(sql);
    RewriteTokens(toks);
    size_t i = 0;
    std::vector<Node> tree = BuildTree(toks, i, false);
    if (rewriteJoins && !TakesRowsInOrder(tree))
        UnnestLeftJoins(tree);
    return tree;
}

// The items of an ORDER BY from `i` (after its BY) to `to`, one by one as
// EmitOrderBy writes them. False when a LIMIT or OFFSET follows.
bool SplitOrderBy(const std::vector<Node>& seq, size_t i, size_t to,
                  std::vector<CJetSelectInfo::OrderItem>& items)
{
    while (i < to) {
        size_t end = i;
        while (end < to && !(!seq[end].group && seq[end].tok.kind == Tok::Comma)) {
            // Items found before the LIMIT stay in the vector, so a caller that gets false has to
            // clear it.
            if (!seq[end].group && (IsWord(seq[end].tok, "LIMIT") || IsWord(seq[end].tok, "OFFSET")))
                return false;
            ++end;
        }
        CJetSelectInfo::OrderItem item;
        size_t exprEnd = end;
        // Reads the trailing words from the back, in whatever order they stand. For "T.a DESC
        // NULLS LAST" it sets nulls to 2, passes NULLS, sets descending, and stops at the column.
        // FIRST sets nulls to 1.
        while (exprEnd > i && !seq[exprEnd - 1].group) {
            const Token& t = seq[exprEnd - 1].tok;
            if (IsWord(t, "DESC"))
                item.descending = true;
            else if (IsWord(t, "FIRST"))
                item.nulls = 1;
            else if (IsWord(t, "LAST"))
                item.nulls = 2;
            else if (!IsWord(t, "ASC") && !IsWord(t, "NULLS"))
                break;
            --exprEnd;
        }
        // An item without an expression, such as a stray comma or a lone DESC, makes the whole
        // list unusable.
        if (exprEnd == i)
            return false;
        // Passes just this item without its direction, so item.expr holds the expression with the
        // collation that EmitOrderBy adds, and the direction lives in the fields alone.
        EmitOrderBy(seq, i, exprEnd, item.expr);
        QSet<QString> refs;
        item.qualified = QualifiedNames(seq, i, exprEnd, refs);
        item.refs = refs.values();
        items.push_back(std::move(item));
        i = end + 1;
    }
    return !items.empty();
}

// Words that end a FROM or WHERE clause on the same level. A group never counts, so the clauses of
// a subquery do not end the outer one.
bool IsClauseWord(const Node& n)
{
    if (n.group || n.tok.kind != Tok::Ident)
        return false;
    static const QSet<QString> words = {
        QStringLiteral("WHERE"),     QStringLiteral("GROUP"), QStringLiteral("HAVING"),
        QStringLiteral("ORDER"),     QStringLiteral("UNION"), QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("LIMIT"),
    };
    return words.contains(n.tok.text.toUpper());
}

// Lists the tokens of a range with the parentheses left out. The pointers refer into `seq`, which
// must outlive the list and stay unchanged.
void Flatten(const std::vector<Node>& seq, size_t from, size_t to, std::vector<const Token*>& out)
{
    for (size_t k = from; k < to; ++k) {
        if (seq[k].group)
            Flatten(seq[k].children, 0, seq[k].children.size(), out);
        else
            out.push_back(&seq[k].tok);
    }
}

// The first table of a FROM clause when everything else joins it by LEFT
// [OUTER] JOIN; false for any other join, a comma or a subquery.
bool LeftJoinsOnly(const std::vector<Node>& seq, size_t from, size_t to, QString& table, QString& ref)
{
    // Works on flattened tokens, so nested joins are seen at whatever depth. It errs towards
    // false: a comma between the arguments of a function in an ON condition also refuses the
    // clause.
    std::vector<const Token*> toks;
    Flatten(seq, from, to, toks);
    if (toks.empty())
        return false;
    const Node first{*toks[0], false, {}};
    if (!IsNameToken(first))
        return false;
    // Written before the joins are checked, so the outputs are filled even when the answer is
    // false. For "Orders AS O" table is Orders and ref is O; without an alias both are the table's
    // name.
    table = ref = toks[0]->text;
    size_t k = 1;
    if (k + 1 < toks.size() && IsWord(*toks[k], "AS") && IsNameToken(Node{*toks[k + 1], false, {}}))
        ref = toks[k + 1]->text;
    else if (k < toks.size() && IsNameToken(Node{*toks[k], false, {}}))
        ref = toks[k]->text;
    for (size_t i = 1; i < toks.size(); ++i) {
        const Token& t = *toks[i];
        if (t.kind == Tok::Comma || IsWord(t, "SELECT") || IsWord(t, "NATURAL") || IsWord(t, "USING"))
            return false;
        if (IsWord(t, "JOIN")) {
            const bool outer = IsWord(*toks[i - 1], "OUTER");
            // Finds the word before JOIN, skipping OUTER. With "LEFT OUTER JOIN" and JOIN at 3, j
            // is 1. The test i < 2 comes first below because i - 2 would wrap round as an unsigned
            // value. A bare JOIN or INNER JOIN fails here.
            const size_t j = outer ? i - 2 : i - 1;
            if ((outer && i < 2) || !IsWord(*toks[j], "LEFT"))
                return false;
        }
    }
    return true;
}

// Whether a WHERE condition names columns of `ref` alone: every name is
// qualified by `ref` or calls a function, and no subquery reads elsewhere.
bool NamesOnly(const std::vector<Node>& seq, size_t from, size_t to, const QString& ref)
{
    // A condition that names no column at all, such as 1 = 0, passes too. The comparison uses the
    // name without brackets in lower case, so [Orders] and orders are the same table.
    QSet<QString> refs;
    return QualifiedNames(seq, from, to, refs) &&
           (refs.isEmpty() || (refs.size() == 1 && *refs.begin() == Unbracketed(ref).toLower()));
}

// Counts the ? placeholders of a range, those inside groups included, so that positional values
// can be matched to the pieces of a statement.
int CountParams(const std::vector<Node>& seq, size_t from, size_t to)
{
    int n = 0;
    for (size_t k = from; k < to; ++k)
        n += seq[k].group ? CountParams(seq[k].children, 0, seq[k].children.size())
                          : seq[k].tok.kind == Tok::Param ? 1 : 0;
    return n;
}

// The items of seq[from, to) between its commas, translated.
QStringList SplitItems(const std::vector<Node>& seq, size_t from, size_t to)
{
    // A comma inside a call lies among the children of a group and does not split: "f(a, b), c"
    // gives two items.
    QStringList items;
    for (size_t i = from; i < to;) {
        size_t end = i;
        while (end < to && !(!seq[end].group && seq[end].tok.kind == Tok::Comma))
            ++end;
        items << EmitSeq(seq, i, end);
        i = end + 1;
    }
    return items;
}

// The tables each select item of seq[from, to) names; an item's name after
// AS is its own, no table's.
void ItemNames(const std::vector<Node>& seq, size_t from, size_t to, CJetSelectInfo& info)
{
    // Adds one entry per item to three parallel lists, in the order in which SplitItems lists the
    // same items; an index into one is valid for all of them.
    for (size_t i = from; i < to;) {
        size_t end = i;
        while (end < to && !(!seq[end].group && seq[end].tok.kind == Tok::Comma))
            ++end;
        size_t exprEnd = end;
        if (exprEnd >= i + 2 && IsWordNode(seq[exprEnd - 2], "AS") && IsNameToken(seq[exprEnd - 1]))
            exprEnd -= 2;
        QSet<QString> refs;
        info.selectQualified.push_back(QualifiedNames(seq, i, exprEnd, refs));
        info.selectRefs.push_back(refs.values());
        // Plain means a column without an alias, so "T.a" counts and "T.a AS b" does not.
        info.selectPlain.push_back(exprEnd == end && IsPlainColumn(seq, i, end));
        i = end + 1;
    }
}

// The LEFT JOIN chain of a FROM clause seq[from, to), written flat:
// parentheses may enclose its left side only.
bool JoinChain(const std::vector<Node>& seq, size_t from, size_t to, CJetSelectInfo& info)
{
    // Fills `info` as it goes and does not undo it on failure; AnalyzeJetSql clears the main table
    // and the joins afterwards.
    size_t k = from;
    if (k < to && seq[k].group) {
        // The inner level is read before the joins that follow it, so for ((A LEFT JOIN B ON ...)
        // LEFT JOIN C ON ...) the main table is A and info.joins holds B, then C.
        if (!JoinChain(seq[k].children, 0, seq[k].children.size(), info))
            return false;
        ++k;
    } else {
        QString ref;
        const size_t next = TableItem(seq, k, to, ref);
        if (next == k)
            return false;
        info.mainTable = seq[k].tok.text;
        // The last node of a table item is its alias, or the table's name if it has none. The
        // token's text is stored as written, with any brackets.
        info.mainRef = seq[next - 1].tok.text;
        k = next;
    }
    while (k < to) {
        const size_t table = LeftJoinWords(seq, k, to);
        QString ref;
        // An index that did not move means that nothing was recognised: no LEFT JOIN words at k,
        // or no table after them. In either case the chain is refused.
        const size_t on = table == k ? table : TableItem(seq, table, to, ref);
        if (on == table || on >= to || !IsWordNode(seq[on], "ON"))
            return false;
        const size_t end = ConditionEnd(seq, on + 1, to);
        CJetSelectInfo::Join join;
        join.table = seq[table].tok.text;
        join.ref = seq[on - 1].tok.text;
        join.on = EmitSeq(seq, on + 1, end);
        QSet<QString> names;
        join.qualified = QualifiedNames(seq, on + 1, end, names);
        join.refs = names.values();
        QString left, right;
        // Exactly one side must belong to the table being joined; with both or neither, keyColumn
        // stays empty. In "ON O.CustId = C.Id", nodes on + 1 to on + 7 are O, dot, CustId, =, C,
        // dot and Id. Joining C therefore gives keyColumn Id and otherColumn CustId, with O's
        // reference in otherRef. The fixed offsets hold only for this seven-node form.
        if (ColumnEquality(seq, on + 1, end, left, right) && (left == ref) != (right == ref)) {
            join.keyColumn = Unbracketed(seq[left == ref ? on + 3 : on + 7].tok.text);
            join.otherRef = left == ref ? right : left;
            join.otherColumn = Unbracketed(seq[left == ref ? on + 7 : on + 3].tok.text);
        }
        info.joins.push_back(std::move(join));
        k = end;
    }
    return true;
}

// "First(R.c)" or "R.c", with the collation it sorts by, as "R.c ...";
// empty for anything else.
QString DriverExpr(const QString& expr, const QString& ref)
{
    static const QRegularExpression first(
        QStringLiteral(
            "^First\\(([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)\\)( COLLATE [A-Za-z_]+)?$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression plain(
        QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*)\\.([A-Za-z_][A-Za-z0-9_]*)( COLLATE [A-Za-z_]+)?$"));
    // With ref O, "First(o.Name) COLLATE SLOVAK" becomes "O.Name COLLATE SLOVAK": the call is
    // dropped, the reference takes ref's spelling and the collation is kept. A column of another
    // table gives an empty string. Names in brackets do not match either pattern.
    for (const QRegularExpression* re : {&first, &plain}) {
        const QRegularExpressionMatch m = re->match(expr);
        if (m.hasMatch())
            return m.captured(1).compare(ref, Qt::CaseInsensitive) == 0
                       ? ref + QLatin1Char('.') + m.captured(2) + m.captured(3)
                       : QString();
    }
    return QString();
}

} // namespace

// Translation alone: the statement is parsed and written back whole. With rewriteJoins the LEFT
// JOINs may be rearranged first, unless First or Last is called somewhere in it.
QString TranslateJetSql(const QString& sql, bool rewriteJoins)
{
    const std::vector<Node> seq = Parse(sql, rewriteJoins);
    return EmitSeq(seq, 0, seq.size());
}

// The translated text is filled for every statement; the rest depends on its shape. A grouped and
// sorted SELECT gets the group and driver fields, a chain of LEFT JOINs the join fields, and a
// single table the table and tail fields. The caller tells the shapes apart by which fields are
// filled.
CJetSelectInfo AnalyzeJetSql(const QString& sql, bool rewriteJoins)
{
    const std::vector<Node> seq = Parse(sql, rewriteJoins);
    CJetSelectInfo info;
    info.text = EmitSeq(seq, 0, seq.size());
    info.textWithoutOrder = info.text;
    if (seq.empty() || seq[0].group || !IsWord(seq[0].tok, "SELECT"))
        return info;
    info.isSelect = true;
    // Index 0 means "not found". That is unambiguous because node 0 is the SELECT itself and the
    // search starts at 1. Clauses inside parentheses are not seen, as the loop does not enter
    // groups.
    size_t fromIdx = 0, lastOrder = 0, groupIdx = 0, whereIdx = 0;
    bool grouped = false, compound = false, having = false;
    for (size_t k = 1; k < seq.size(); ++k) {
        if (seq[k].group || seq[k].tok.kind != Tok::Ident)
            continue;
        if (!fromIdx && IsWord(seq[k].tok, "FROM"))
            fromIdx = k;
        if (IsWord(seq[k].tok, "ORDER") && k + 1 < seq.size() && IsWord(seq[k + 1].tok, "BY"))
            lastOrder = k;
        if (IsWord(seq[k].tok, "GROUP") || IsWord(seq[k].tok, "HAVING"))
            grouped = true;
        if (!whereIdx && IsWord(seq[k].tok, "WHERE"))
            whereIdx = k;
        if (IsWord(seq[k].tok, "HAVING"))
            having = true;
        if (!groupIdx && IsWord(seq[k].tok, "GROUP") && k + 1 < seq.size() && IsWord(seq[k + 1].tok, "BY"))
            groupIdx = k;
        if (IsWord(seq[k].tok, "UNION") || IsWord(seq[k].tok, "EXCEPT") || IsWord(seq[k].tok, "INTERSECT"))
            compound = true;
    }
    // Cuts from the last top-level ORDER BY to the end, so whatever follows the sort goes with it.
    if (lastOrder)
        info.textWithoutOrder = EmitSeq(seq, 0, lastOrder);
    if (groupIdx && !compound && lastOrder > groupIdx) {
        // The groups' keys are unique per row of the result.
        size_t end = groupIdx + 2;
        while (end < seq.size() && !IsClauseWord(seq[end]))
            ++end;
        for (size_t i = groupIdx + 2; i < end;) {
            size_t itemEnd = i;
            while (itemEnd < end && !(!seq[itemEnd].group && seq[itemEnd].tok.kind == Tok::Comma))
                ++itemEnd;
            if (itemEnd > i)
                info.groupItems << EmitSeq(seq, i, itemEnd);
            i = itemEnd + 1;
        }
        if (!SplitOrderBy(seq, lastOrder + 2, seq.size(), info.orderItems))
            info.orderItems.clear();
        size_t fromEnd = fromIdx + 1;
        while (fromEnd < seq.size() && !IsClauseWord(seq[fromEnd]))
            ++fromEnd;
        // Without a WHERE the range is empty and whereEnd equals fromEnd. The test whereEnd ==
        // groupIdx below therefore means, in both cases, that GROUP BY follows directly.
        size_t whereEnd = fromEnd;
        if (whereIdx && whereIdx == fromEnd) {
            whereEnd = whereIdx + 1;
            while (whereEnd < seq.size() && !IsClauseWord(seq[whereEnd]))
                ++whereEnd;
        }
        const bool whereOk = !whereIdx || (whereIdx == fromEnd && whereEnd == groupIdx);
        // The first table can drive the query only if the joins cannot drop its rows and the
        // condition looks at that table alone. HAVING and DISTINCT are left out, because they
        // decide on rows after grouping.
        if (fromIdx && !having && whereOk && whereEnd == groupIdx && !IsWord(seq[1].tok, "DISTINCT") &&
            LeftJoinsOnly(seq, fromIdx + 1, fromEnd, info.driverTable, info.driverRef) &&
            (!whereIdx || NamesOnly(seq, whereIdx + 1, whereEnd, info.driverRef))) {
            // The statement is cut into SELECT to FROM, the bare condition, and the tail from
            // GROUP BY on. The sort is in none of the three, so a caller can put in another
            // condition or order.
            info.driverSelectFrom = EmitSeq(seq, 0, fromEnd);
            if (whereIdx)
                info.driverWhere = EmitSeq(seq, whereIdx + 1, whereEnd);
            info.driverGroupTail = EmitSeq(seq, groupIdx, lastOrder);
            // Finds the 1-based position of the group key among the selected columns: for "SELECT
            // O.Name, O.Id ... GROUP BY O.Id" it is 2. With several keys the loop does not run and
            // the field is left alone.
            int ordinal = 0;
            for (size_t i = 1; i < fromIdx && info.groupItems.size() == 1;) {
                size_t itemEnd = i;
                while (itemEnd < fromIdx && !(!seq[itemEnd].group && seq[itemEnd].tok.kind == Tok::Comma))
                    ++itemEnd;
                ++ordinal;
                // Only a plain column can be the key (and only those are written out).
                if (IsPlainColumn(seq, i, itemEnd) &&
                    EmitSeq(seq, i, itemEnd).compare(info.groupItems[0], Qt::CaseInsensitive) == 0) {
                    info.driverKeyOrdinal = ordinal;
                    break;
                }
                i = itemEnd + 1;
            }
            static const QRegularExpression column(
                QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*\\.[A-Za-z_][A-Za-z0-9_]*$"));
            // Sort expressions are mapped onto the driving table only when the sole group key is a
            // column of that table, written without brackets. Otherwise driverExpr is not set.
            if (info.groupItems.size() == 1 && column.match(info.groupItems[0]).hasMatch() &&
                info.groupItems[0]
                        .section(QLatin1Char('.'), 0, 0)
                        .compare(info.driverRef, Qt::CaseInsensitive) == 0)
                for (CJetSelectInfo::OrderItem& item : info.orderItems)
                    item.driverExpr = DriverExpr(item.expr, info.driverRef);
        } else {
            // LeftJoinsOnly may have filled these before it, or a later test, said no.
            info.driverTable.clear();
            info.driverRef.clear();
        }
    }
    // The test of fromIdx comes first, because it guarantees that seq[1] exists.
    if (!fromIdx || grouped || compound || IsWord(seq[1].tok, "DISTINCT") || IsWord(seq[1].tok, "ALL"))
        return info;
    size_t end = fromIdx + 1;
    while (end < seq.size() && !IsClauseWord(seq[end]))
        ++end;
    const size_t len = end - fromIdx - 1;
    const size_t t = fromIdx + 1;
    // A single table also satisfies JoinChain, but with no joins, and goes on to the simple form
    // below.
    if (!having && JoinChain(seq, t, end, info) && !info.joins.empty()) {
        size_t whereEnd = end;
        // A missing WHERE has index 0, which never equals `end`, so the condition fields keep
        // their defaults.
        if (whereIdx == end) {
            whereEnd = whereIdx + 1;
            while (whereEnd < seq.size() && !IsClauseWord(seq[whereEnd]))
                ++whereEnd;
            info.where = EmitSeq(seq, whereIdx + 1, whereEnd);
            QSet<QString> refs;
            QStringList bare;
            // Names without a table are gathered in `bare` rather than ending the search.
            // whereQualified is true only if the names could be read and none of them was bare.
            const bool named = QualifiedNames(seq, whereIdx + 1, whereEnd, refs, &bare);
            info.whereQualified = named && bare.isEmpty();
            if (named)
                info.whereBare = bare;
            info.whereRefs = refs.values();
            info.whereParams = CountParams(seq, whereIdx + 1, whereEnd);
        }
        info.allParams = CountParams(seq, 0, seq.size());
        info.selectItems = SplitItems(seq, 1, fromIdx);
        ItemNames(seq, 1, fromIdx, info);
        info.selectList = EmitSeq(seq, 1, fromIdx);
        info.fromClause = EmitSeq(seq, t, end);
        // Anything but an ORDER BY after the WHERE (a LIMIT) is read as written.
        if ((lastOrder && lastOrder != whereEnd) || (!lastOrder && whereEnd != seq.size()) ||
            (lastOrder && !SplitOrderBy(seq, lastOrder + 2, seq.size(), info.orderItems))) {
            // An empty mainTable tells the caller that the join form is not offered. The full
            // translation in info.text is unaffected.
            info.mainTable.clear();
            info.joins.clear();
            info.orderItems.clear();
        }
        return info;
    }
    // Removes what JoinChain wrote before it gave up, or the main table of a clause without joins.
    info.mainTable.clear();
    info.mainRef.clear();
    info.joins.clear();
    // The FROM clause must be "T", "T a" or "T AS a", that is one to three nodes. The length is
    // tested first, since seq[t] need not exist when the clause is empty.
    if (len < 1 || len > 3 || !IsNameToken(seq[t]))
        return info;
    QString alias;
    if (len == 2 && IsNameToken(seq[t + 1]))
        alias = seq[t + 1].tok.text;
    else if (len == 3 && IsWord(seq[t + 1].tok, "AS") && IsNameToken(seq[t + 2]))
        alias = seq[t + 2].tok.text;
    else if (len != 1)
        return info;
    info.table = seq[t].tok.text;
    info.tableRef = alias.isEmpty() ? info.table : alias;
    info.selectList = EmitSeq(seq, 1, fromIdx);
    info.fromClause = EmitSeq(seq, t, end);
    // Everything after the FROM clause, WHERE included, so selectList, fromClause and tail
    // together make up the statement again.
    info.tail = EmitSeq(seq, end, seq.size());
    info.tailWithoutOrder = info.tail;
    if (lastOrder && lastOrder >= end) {
        info.tailWithoutOrder = EmitSeq(seq, end, lastOrder);
        if (!SplitOrderBy(seq, lastOrder + 2, seq.size(), info.orderItems))
            info.orderItems.clear();
    }
    return info;
}

namespace {

// Whether AND and OR are all that joins the operands of level seq[from, to):
// no BETWEEN (whose AND is its own), CASE, SELECT or list.
bool PlainLevel(const std::vector<Node>& seq, size_t from, size_t to)
{
    // Looks at this level only; a group is judged by whoever descends into it. A BETWEEN must be
    // refused because splitting "x BETWEEN 1 AND 2" at AND would tear one test into two pieces.
    return std::none_of(seq.begin() + static_cast<std::ptrdiff_t>(from),
                        seq.begin() + static_cast<std::ptrdiff_t>(to), [](const Node& n) {
                            return IsWordNode(n, "BETWEEN") || IsWordNode(n, "CASE") ||
                                   IsWordNode(n, "SELECT") || (!n.group && n.tok.kind == Tok::Comma);
                        });
}

// Level seq[from, to) split at its words `word` (AND, OR): the parts' ranges.
std::vector<std::pair<size_t, size_t>> SplitAt(const std::vector<Node>& seq, size_t from, size_t to,
                                               const char* word)
{
    // The parts number one more than the words found. The bound i <= to keeps an empty part after
    // a trailing word, and an empty range gives one empty part, so callers must allow for empty
    // ranges.
    std::vector<std::pair<size_t, size_t>> parts;
    for (size_t i = from; i <= to;) {
        size_t end = i;
        while (end < to && !IsWordNode(seq[end], word))
            ++end;
        parts.emplace_back(i, end);
        i = end + 1;
    }
    return parts;
}

// =, <>, <, >, <= or >=.
bool IsComparison(const Node& op)
{
    // Other spellings such as != and == are not in the set, so a test written with them is simply
    // left as it is.
    static const QSet<QString> ops = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                      QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    return !op.group && op.tok.kind == Tok::Op && ops.contains(op.tok.text);
}

// Whether seq[from, from + 3) is a qualified column "R.c".
bool IsQualifiedColumn(const std::vector<Node>& seq, size_t from)
{
    // Reads three nodes without checking the size; the caller has to know that they exist.
    return IsNameToken(seq[from]) && IsOp(seq[from + 1], ".") && IsNameToken(seq[from + 2]);
}

// seq[from, to) is "R.c <op> v" as SemiJoinedWhere takes it; `ref` is R (RefKey).
bool IsColumnTest(const std::vector<Node>& seq, size_t from, size_t to, QString& ref)
{
    // Exactly five nodes, as in R . c = 5. The fixed length also keeps out a leading NOT and any
    // arithmetic, for which the rewriting would not hold. A keyword such as NULL is not accepted
    // as the value.
    if (to - from != 5)
        return false;
    const Node& op = seq[from + 3];
    const Node& value = seq[from + 4];
    const bool constant = !value.group && (value.tok.kind == Tok::String || value.tok.kind == Tok::Number ||
                                           value.tok.kind == Tok::Param);
    if (!(IsWordNode(op, "LIKE") || IsComparison(op)) || !constant || !IsQualifiedColumn(seq, from))
        return false;
    ref = RefKey(seq[from].tok.text);
    return true;
}

// Rewrites the tests of condition `seq` whose truth a kept row needs; true when one changed.
bool SemiJoinTests(std::vector<Node>& seq, const std::map<QString, const CJetSelectInfo::Join*>& joins)
{
    // Changes `seq` in place and follows both AND and OR. Nodes under a NOT are passed over: "NOT
    // (R.c = 1)" is two nodes and so neither a lone group nor a column test.
    if (!PlainLevel(seq, 0, seq.size()))
        return false;
    bool changed = false;
    for (size_t i = 0; i < seq.size();) {
        size_t end = i;
        while (end < seq.size() && !IsWordNode(seq[end], "AND") && !IsWordNode(seq[end], "OR"))
            ++end;
        QString ref;
        if (end == i + 1 && seq[i].group) {
            // The recursive call stands first so that it still runs when an earlier term has
            // already changed.
            changed = SemiJoinTests(seq[i].children, joins) || changed;
        } else if (IsColumnTest(seq, i, end, ref) && joins.count(ref)) {
            const CJetSelectInfo::Join& j = *joins.at(ref);
            // With C joined by O.CustId = C.Id, the test "C.City = ?" becomes "[O].[CustId] IN
            // (SELECT C.[Id] FROM Customers AS C WHERE C.City = ?)". The key column is stored
            // without brackets and gets them here, while the reference and table keep their own
            // spelling. The value stays in the same place among the terms, so the order of the
            // placeholders does not change.
            Node sub{{Tok::LParen, QStringLiteral("(")}, true,
                     Parse(QStringLiteral("SELECT %1.[%2] FROM %3 AS %1 WHERE").arg(j.ref, j.keyColumn, j.table), false)};
            // The test is copied into the subquery before the erase below removes it from the
            // condition.
            sub.children.insert(sub.children.end(), seq.begin() + static_cast<std::ptrdiff_t>(i),
                                seq.begin() + static_cast<std::ptrdiff_t>(end));
            std::vector<Node> test = Parse(QStringLiteral("[%1].[%2] IN").arg(j.otherRef, j.otherColumn), false);
            test.push_back(std::move(sub));
            seq.erase(seq.begin() + static_cast<std::ptrdiff_t>(i), seq.begin() + static_cast<std::ptrdiff_t>(end));
            seq.insert(seq.begin() + static_cast<std::ptrdiff_t>(i), test.begin(), test.end());
            // Continues after the inserted nodes, so the new test is not examined again.
            end = i + test.size();
            changed = true;
        }
        i = end + 1;
    }
    return changed;
}

// NullRejectingRefs over seq[from, to).
QSet<QString> NullRejecting(const std::vector<Node>& seq, size_t from, size_t to,
                            const std::function<QString(const QString&)>& holder)
{
    // Collects the references whose columns cannot all be NULL in a row for which the condition is
    // true. A level it cannot split reliably yields the empty set, which claims nothing.
    if (!PlainLevel(seq, from, to))
        return {};
    const auto term = [&](size_t a, size_t b) -> QSet<QString> {
        if (b == a + 1 && seq[a].group)
            return NullRejecting(seq[a].children, 0, seq[a].children.size(), holder);
        // A comparison, LIKE or IN with NULL on its left side is never true, and that is what
        // makes the column's table rejecting. IS and NOT forms are not recognised and contribute
        // nothing.
        const auto isTest = [&](size_t op) {
            return op + 2 == b && (IsWordNode(seq[op], "LIKE") || IsComparison(seq[op]) ||
                                   (IsWordNode(seq[op], "IN") && seq[op + 1].group));
        };
        if (b == a + 5 && IsQualifiedColumn(seq, a) && isTest(a + 3))
            return {RefKey(seq[a].tok.text)};
        // For a column without a table, the caller's `holder` says which reference it belongs to;
        // an empty answer drops the test.
        if (b == a + 3 && IsNameToken(seq[a]) && isTest(a + 1))
            if (const QString ref = holder(Unbracketed(seq[a].tok.text)); !ref.isEmpty())
                return {ref};
        return {};
    };
    // OR binds looser than AND: each side of an OR must reject, one term of an AND.
    std::optional<QSet<QString>> any;
    // "A.x = 1 AND (B.y = 2 OR B.z = 3)" gives A and B, because both sides of the OR need B. "A.x
    // = 1 OR B.y = 2" gives nothing, as either side may hold without the other.
    for (const auto& [i, end] : SplitAt(seq, from, to, "OR")) {
        QSet<QString> all;
        for (const auto& [j, termEnd] : SplitAt(seq, i, end, "AND"))
            all.unite(term(j, termEnd));
        // The optional tells the first side from a result that is already empty; starting from an
        // empty set, every intersection would be empty.
        if (any)
            any->intersect(all);
        else
            any = all;
    }
    return any.value_or(QSet<QString>());
}

// A condition (translated) read back into nodes, nothing where it cannot be
// or where it does not read back as the same text.
std::optional<std::vector<Node>> ParsedCondition(const QString& where)
{
    // Translating twice is not always harmless: "1.0 * a / b" reads back as "1.0 * 1.0 * a / b".
    // Comparing the texts catches such conditions, and the callers then do without the analysis.
    try {
        std::vector<Node> seq = Parse(where, false);
        if (seq.empty() || EmitSeq(seq, 0, seq.size()) != where)
            return std::nullopt;
        return seq;
    } catch (const CAppError&) {
        return std::nullopt;
    }
}

} // namespace

// Replaces tests on joined tables in the WHERE by IN subqueries on the table each one hangs on.
// byKey runs parallel to info.joins and picks the joins to treat so. The IN is true if any row
// with that key passes, so the result equals the join only where the key column holds no value
// twice. An empty result.where means that nothing was rewritten.
CSemiJoinedWhere SemiJoinedWhere(const QString& sql, const CJetSelectInfo& info, const std::vector<bool>& byKey)
{
    CSemiJoinedWhere result;
    if (info.where.isEmpty() || byKey.size() != info.joins.size())
        return result;
    std::map<QString, const CJetSelectInfo::Join*> joins;
    // The map points into info.joins, so `info` must not change while it is in use. Joins without
    // a simple column equality have an empty keyColumn and are skipped.
    for (size_t i = 0; i < info.joins.size(); ++i)
        if (byKey[i] && !info.joins[i].keyColumn.isEmpty() && !info.joins[i].otherRef.isEmpty())
            joins.emplace(RefKey(info.joins[i].ref), &info.joins[i]);
    if (joins.empty())
        return result;
    // Joins are rewritten here too, so `info` should come from an analysis with the same setting;
    // the comparison of the texts below rejects a condition that differs.
    const std::vector<Node> seq = Parse(sql, true);
    size_t whereIdx = 0;
    while (whereIdx < seq.size() && !IsWordNode(seq[whereIdx], "WHERE"))
        ++whereIdx;
    size_t whereEnd = whereIdx + 1;
    while (whereEnd < seq.size() && !IsClauseWord(seq[whereEnd]))
        ++whereEnd;
    // Must come before the iterators are formed, since without a WHERE both indices lie at or
    // beyond the end.
    if (whereIdx >= seq.size())
        return result;
    std::vector<Node> where(seq.begin() + static_cast<std::ptrdiff_t>(whereIdx + 1),
                            seq.begin() + static_cast<std::ptrdiff_t>(whereEnd));
    // The condition as the analysis wrote it, else it is not the one rewritten.
    if (EmitSeq(where, 0, where.size()) != info.where || !SemiJoinTests(where, joins))
        return result;
    result.where = EmitSeq(where, 0, where.size());
    // The names are gathered anew, because a rewritten test no longer reads the joined table
    // directly but the column it is joined by.
    QSet<QString> refs;
    QStringList bare;
    const bool named = QualifiedNames(where, 0, where.size(), refs, &bare);
    result.qualified = named && bare.isEmpty();
    if (named)
        result.bare = bare;
    result.refs = refs.values();
    return result;
}

// `where` is a condition already translated, and `holder` maps a bare column name to its table
// reference, or to an empty string. An unreadable condition gives an empty list, the same as one
// that rejects nothing. The order of the list is not defined.
QStringList NullRejectingRefs(const QString& where, const std::function<QString(const QString&)>& holder)
{
    const auto seq = ParsedCondition(where);
    return seq ? NullRejecting(*seq, 0, seq->size(), holder).values() : QStringList();
}

// Finds the terms of a condition that are an OR of two sides and gives each with the remaining
// terms, so that a caller can treat the sides separately. "T.x = 1 AND (T.a = 2 OR T.b = 3)" gives
// a "T.a = 2", b "T.b = 3" and rest "(T.x = 1)".
std::vector<COrSides> OrTerms(const QString& where)
{
    // The pieces are written as the condition was, so it must read back as the same text.
    const auto parsed = ParsedCondition(where);
    // Placeholders are bound by position, and pieces used apart or twice would no longer match the
    // list of values.
    if (!parsed || CountParams(*parsed, 0, parsed->size()) > 0 || !PlainLevel(*parsed, 0, parsed->size()))
        return {};
    const std::vector<Node>& seq = *parsed;
    // An OR of the whole condition is its one term.
    const size_t ors = SplitAt(seq, 0, seq.size(), "OR").size();
    if (ors > 2)
        return {};
    const auto terms = ors == 2 ? std::vector<std::pair<size_t, size_t>>{{0, seq.size()}}
                                : SplitAt(seq, 0, seq.size(), "AND");
    std::vector<COrSides> result;
    for (size_t t = 0; t < terms.size(); ++t) {
        const std::vector<Node>* level = &seq;
        auto [from, to] = terms[t];
        // Peels off parentheses that enclose the whole term, as in ((a OR b)), to reach the level
        // where the OR stands. A subquery is not entered, since its words are clauses and not
        // terms.
        while (to == from + 1 && (*level)[from].group && !(*level)[from].children.empty() &&
               !IsWordNode((*level)[from].children.front(), "SELECT")) {
            level = &(*level)[from].children;
            from = 0;
            to = level->size();
        }
        if (!PlainLevel(*level, from, to))
            continue;
        auto sides = SplitAt(*level, from, to, "OR");
        // An OR of three or more sides is skipped, and so is one with an empty side.
        if (sides.size() != 2 || sides[0].first == sides[0].second || sides[1].first == sides[1].second)
            continue;
        const auto negates = [&](std::pair<size_t, size_t> side) {
            return std::any_of(level->begin() + static_cast<std::ptrdiff_t>(side.first),
                               level->begin() + static_cast<std::ptrdiff_t>(side.second),
                               [](const Node& n) { return IsWordNode(n, "NOT"); });
        };
        // A side whose names are all its own subquery's is the same for every row.
        const auto constant = [&](std::pair<size_t, size_t> side) {
            QSet<QString> refs;
            return QualifiedNames(*level, side.first, side.second, refs) && refs.isEmpty();
        };
        // Puts the constant side first, so a single flag, aConstant, is enough to describe the
        // pair. If both are constant, the order stays as written.
        if (constant(sides[1]) && !constant(sides[0]))
            std::swap(sides[0], sides[1]);
        COrSides term;
        term.a = EmitSeq(*level, sides[0].first, sides[0].second);
        term.b = EmitSeq(*level, sides[1].first, sides[1].second);
        term.aConstant = constant(sides[0]);
        // Set only when both sides contain a NOT on their own level; one inside parentheses is not
        // counted.
        term.negates = negates(sides[0]) && negates(sides[1]);
        QStringList rest;
        for (size_t r = 0; r < terms.size(); ++r)
            if (r != t)
                rest << QStringLiteral("(%1)").arg(EmitSeq(seq, terms[r].first, terms[r].second));
        term.rest = rest.join(QStringLiteral(" AND "));
        result.push_back(std::move(term));
    }
    return result;
}

// Names the output column of a view that differs in every row, which GROUP BY over a single column
// guarantees; an empty string means that none was found. A view without GROUP BY is passed to
// FirstRowViewKey, but only if the caller gave a `rank` to fill.
QString GroupedViewKey(const QString& select, CFirstRowRank* rank)
{
    // A view is SQLite's own SQL, not the dialect: its words (CASE) are
    // neither refused nor rewritten.
    std::vector<Node> seq;
    try {
        const std::vector<Token> toks = Tokenize(select);
        size_t i = 0;
        seq = BuildTree(toks, i, false);
    } catch (const CAppError&) {
        // Tokenize still refuses comments and unknown characters. For a view that just means no
        // key is known, not an error for the caller.
        return QString();
    }
    if (seq.empty() || seq[0].group || !IsWord(seq[0].tok, "SELECT"))
        return QString();
    size_t fromIdx = 0, groupIdx = 0;
    for (size_t k = 1; k < seq.size(); ++k) {
        if (seq[k].group || seq[k].tok.kind != Tok::Ident)
            continue;
        if (IsWord(seq[k].tok, "UNION") || IsWord(seq[k].tok, "EXCEPT") || IsWord(seq[k].tok, "INTERSECT"))
            return QString();
        if (!fromIdx && IsWord(seq[k].tok, "FROM"))
            fromIdx = k;
        if (IsWord(seq[k].tok, "GROUP") && k + 1 < seq.size() && IsWord(seq[k + 1].tok, "BY")) {
            if (groupIdx)
                return QString();
            groupIdx = k;
        }
    }
    if (fromIdx && !groupIdx && rank)
        return FirstRowViewKey(seq, *rank);
    if (!fromIdx || !groupIdx)
        return QString();
    size_t end = groupIdx + 2;
    while (end < seq.size() && !IsClauseWord(seq[end]))
        ++end;
    // One plain column: the groups hold different values of it.
    if (!IsPlainColumn(seq, groupIdx + 2, end))
        return QString();
    const QString group = EmitSeq(seq, groupIdx + 2, end);
    // "SELECT o.CustId AS Id, Sum(o.Total) AS S FROM o GROUP BY o.CustId" gives Id; without the
    // alias it would be CustId. The texts are compared as emitted, ignoring case, so CustId and
    // o.CustId do not count as the same column and no key is reported.
    for (const SelectItem& item : SelectItems(seq, fromIdx)) {
        QString name = item.alias;
        if (name.isEmpty() && IsPlainColumn(seq, item.begin, item.end))
            name = Unbracketed(seq[item.end - 1].tok.text);
        if (!name.isEmpty() && IsPlainColumn(seq, item.begin, item.exprEnd) &&
            EmitSeq(seq, item.begin, item.exprEnd).compare(group, Qt::CaseInsensitive) == 0)
            return name;
    }
    return QString();
}

// Splits the select list between SELECT at node 0 and FROM at fromIdx into index ranges. [begin,
// exprEnd) is the expression and [begin, end) also covers "AS alias"; without an alias both ends
// are equal. An alias written without AS is not separated and stays part of the expression. The
// indices are valid only for this `seq`.
std::vector<jetsql::SelectItem> jetsql::SelectItems(const std::vector<Node>& seq, size_t fromIdx)
{
    std::vector<SelectItem> items;
    for (size_t i = 1; i < fromIdx;) {
        size_t itemEnd = i;
        while (itemEnd < fromIdx && !(!seq[itemEnd].group && seq[itemEnd].tok.kind == Tok::Comma))
            ++itemEnd;
        SelectItem item{.begin = i, .exprEnd = itemEnd, .end = itemEnd, .alias = {}};
        // At least one node must stand before AS, so the expression is never empty when an alias
        // is taken.
        if (itemEnd - i >= 3 && IsWordNode(seq[itemEnd - 2], "AS") && IsNameToken(seq[itemEnd - 1])) {
            item.exprEnd = itemEnd - 2;
            item.alias = Unbracketed(seq[itemEnd - 1].tok.text);
        }
        items.push_back(std::move(item));
        i = itemEnd + 1;
    }
    return items;
}
