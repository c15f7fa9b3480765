#pragma once
#include <QString>

// A select text with the clauses of a query or table object put where SQL
// wants them. A base text without clauses of its own gets " WHERE ",
// " GROUP BY ", " HAVING " and " ORDER BY " with each non-empty part, in that
// order, appended as they stand. A base text that ends in clauses of its own
// (a default text "... ORDER BY Nazov", "... WHERE a.ID = b.ID") gets the
// condition before its GROUP BY and ORDER BY: a condition of both is
// "(base) AND (added)", a grouping of both lists the base's keys first, and
// an order given by the caller replaces the base's. Clause words inside
// parentheses, texts, [names] and #dates# are not the base's clauses. A
// compound base (UNION, EXCEPT, INTERSECT) gets the parts appended as they
// stand.
QString ComposeSelect(const QString& base, const QString& where, const QString& groupBy = QString(),
                      const QString& having = QString(), const QString& orderBy = QString());
