#pragma once
// A realistic office database for benchmarks and trials: a copy of the shipped empty database
// filled with a town hall, three school years, kindergartens, streets, families with their
// requests, members and incomes. The same seed gives the same rows on every machine.
#include <QString>
#include <cstdint>

namespace benchdb {

struct Sizes {
    int families = 20000;     // at most 32767 (16-bit key)
    int requests = 40000;     // from families to 3 x families
    int persons = 120000;     // each family: 1 or 2 adults and its children
    int schools = 40;         // at most 255 (8-bit key in CereriMembrii)
    int streets = 150;
};

struct Summary {
    qint64 families = 0, requests = 0, currentRequests = 0, persons = 0, requestPersons = 0, incomes = 0;
    QString toString() const;
};

// The path of the shipped empty database this build made.
QString shippedDatabase();

// Replaces `target` with a copy of the shipped database and fills it in one transaction.
// Throws std::runtime_error (or db::DbError) on failure.
Summary generateDatabase(const QString& target, const Sizes& sizes = {}, uint64_t seed = 248);

// The control digit of the first 12 digits of a CNP.
int cnpControlDigit(const char* first12);

}  // namespace benchdb
