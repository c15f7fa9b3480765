#pragma once
// Holds a table's description against the data file's own schema.
#include "platform/db/Command.h"
#include "platform/db/Session.h"
#include "platform/db/TableDef.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <initializer_list>

// Every described column is a column of the table, in the table's order, and
// suits its declared type: a VARCHAR(n) is a text of n + 1 bytes or bound
// whole (read and written as stored, never cut), a TEXT a text of 1024 bytes
// or bound whole, a DATETIME a date, a BOOLEAN a boolean
// (or a 16-bit integer), a TINYINT a byte.
template <class Row> void ExpectMatchesSchema(CSession& session, const CTableDef<Row>& table)
{
    SCOPED_TRACE(table.name);
    CCommand cmd(session);
    cmd.Prepare(QStringLiteral("SELECT name, type FROM pragma_table_info('%1') ORDER BY cid").arg(table.name));
    std::vector<std::pair<QString, QString>> schema;
    while (cmd.Step())
        schema.emplace_back(cmd.Value(0).toString(), cmd.Value(1).toString().toUpper());
    ASSERT_FALSE(schema.empty());
    auto suits = [](const QString& declared, DbType type, int bytes) {
        auto among = [type](std::initializer_list<DbType> types) {
            for (DbType t : types)
                if (t == type)
                    return true;
            return false;
        };
        const QRegularExpressionMatch varchar = QRegularExpression(QStringLiteral("^VARCHAR\\((\\d+)\\)")).match(declared);
        if (varchar.hasMatch())
            return type == DbType::Text && (bytes == varchar.captured(1).toInt() + 1 || bytes == 0);
        if (declared.startsWith(QLatin1String("TEXT")))
            return type == DbType::Text && (bytes == 1024 || bytes == 0);
        if (declared.startsWith(QLatin1String("DATETIME")))
            return among({DbType::Date, DbType::DBDate});
        if (declared.startsWith(QLatin1String("BOOLEAN"))) // a 16-bit read keeps the stored value
            return among({DbType::Bool, DbType::I2});
        if (declared.startsWith(QLatin1String("TINYINT")))
            return type == DbType::UI1;
        if (declared.startsWith(QLatin1String("SMALLINT")))
            return among({DbType::I2, DbType::Bool});
        if (declared.startsWith(QLatin1String("INTEGER")))
            return among({DbType::I4, DbType::UI1});
        return among({DbType::R8, DbType::R4});
    };
    size_t at = 0;
    for (const CColumnDef<Row>& c : table.columns) {
        while (at < schema.size() && schema[at].first != QLatin1String(c.name))
            ++at;
        ASSERT_LT(at, schema.size()) << c.name << " is not a column of the table (or out of its order)";
        EXPECT_TRUE(suits(schema[at].second, c.type, c.bytes))
            << c.name << ": " << schema[at].second.toStdString() << " described as " << static_cast<int>(c.type)
            << " of " << c.bytes << " bytes";
    }
}
