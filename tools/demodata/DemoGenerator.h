#pragma once
#include <QDate>
#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class CSession;
struct sqlite3;
struct sqlite3_stmt;

// What to generate. The same seed, scale and day give the same data file.
struct DemoOptions
{
    uint64_t nSeed = 1;
    int nClients = 1000; // Partner rows; everything else scales with it
    QDate today;         // "now" of the data: dates lie around it
    QString strVzoryDir; // when set, the editors' blank files and the templates go here
};

// Rows written, per table, for the report.
struct DemoCounts
{
    std::vector<std::pair<std::string, long long>> rows;
};

// Deterministic numbers (xoshiro256**, seeded by splitmix64): the standard
// library's distributions differ between implementations.
class CDemoRandom
{
public:
    explicit CDemoRandom(uint64_t seed);
    uint64_t Next();
    int Range(int lo, int hi); // lo..hi inclusive
    bool Chance(int percent);
    double Real(double lo, double hi);
    template <typename T> const T& Pick(std::span<const T> items)
    {
        return items[static_cast<size_t>(Range(0, static_cast<int>(items.size()) - 1))];
    }

private:
    uint64_t m_s[4];
};

// NULL for a bound parameter.
struct DemoNull
{
};

// One prepared INSERT (or other statement) run many times.
class CDemoStatement
{
public:
    CDemoStatement(sqlite3* db, const char* sql);
    ~CDemoStatement();
    CDemoStatement(const CDemoStatement&) = delete;
    CDemoStatement& operator=(const CDemoStatement&) = delete;

    // Binds the arguments to ?1, ?2 ... and runs the statement; returns the
    // new row's ID.
    template <typename... Args> long long Run(const Args&... args)
    {
        int index = 1;
        (Bind(index++, args), ...);
        return Step();
    }
    // Binds the arguments to ?1, ?2 ... and returns the columns of the first
    // row as texts (NULL as empty); none when there is no row.
    template <typename... Args> std::vector<std::string> Row(const Args&... args)
    {
        int index = 1;
        (Bind(index++, args), ...);
        return FirstRow();
    }

private:
    void Bind(int index, int value);
    void Bind(int index, long long value);
    void Bind(int index, double value);
    void Bind(int index, const char* value);
    void Bind(int index, const std::string& value);
    void Bind(int index, DemoNull);
    long long Step();
    std::vector<std::string> FirstRow();

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// The generator: fills the data file of a new office (no clients yet) in one
// transaction. Raises CAppError.
DemoCounts GenerateDemoData(CSession& session, const DemoOptions& options);
