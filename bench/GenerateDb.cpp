/*
 * Builds a reproducible benchmark database: it copies the shipped database, then fills it with
 * synthetic families, members, requests and incomes drawn from one seeded splitmix64 generator.
 * Generator::run validates the sizes and plans everything in memory first: families, then requests
 * with their incomes, then request numbering. Only after that does it write the reference tables,
 * families and requests inside one transaction, through prepared Insert statements. Every step
 * draws from the same Rng in a fixed order, so moving or adding a draw changes every value after
 * it. The returned Summary is counted back from the written tables.
 */
#include "GenerateDb.h"

#include "core/SchemaUpgrade.h"

#include "core/Cnp.h"
#include "platform/Currency.h"
#include "db/Db.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

namespace benchdb {

namespace {

// splitmix64 with our own ranges: the standard distributions differ between libraries,
// and the database must come out the same everywhere.
class Rng {
public:
    // The seed is the whole state; equal seeds give equal sequences.
    explicit Rng(uint64_t seed) : s_(seed) {}
    uint64_t next() {
        // Each call advances the state by a fixed step and mixes it, as splitmix64 does.
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Both ends inclusive, and hi must be at least lo. Example between(1, 3): next() % 3 gives
    // 0..2, plus 1 gives 1..3.
    int between(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }
    // The top 53 bits scaled by 2^-53 give a value in [0, 1) at full double precision.
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    // Both dates inclusive: from Sep 1 to Sep 3 the offset is drawn from 0..2 days.
    QDate dateBetween(const QDate& a, const QDate& b) { return a.addDays(between(0, int(a.daysTo(b)))); }
    // An index drawn with the given weights.
    int weighted(std::initializer_list<int> weights) {
        // Example {30, 40, 30}: r is drawn in 0..99. For r = 50, 50 is not below 30, so r becomes
        // 20; 20 is below 40, so the result is index 1.
        int total = 0;
        for (int w : weights) total += w;
        int r = between(0, total - 1), i = 0;
        for (int w : weights) {
            if (r < w) return i;
            r -= w;
            ++i;
        }
        return i - 1;
    }
    // The vector must not be empty.
    template <class T> const T& pick(const std::vector<T>& v) { return v[size_t(between(0, int(v.size()) - 1))]; }

private:
    uint64_t s_;
};

// A list drawn with falling weights, so a few names are common and most are rare.
class ZipfList {
public:
    // Rank r weighs 1/(r+4), so the head is flatter than plain 1/r. With the 100 surnames below,
    // the first is drawn about 7.4% of the time and the last about 0.3%.
    explicit ZipfList(std::vector<QString> names) : names_(std::move(names)) {
        double sum = 0;
        for (size_t r = 0; r < names_.size(); ++r) cumulative_.push_back(sum += 1.0 / double(r + 4));
    }
    const QString& draw(Rng& rng) const {
        // x lies in [0, total weight). upper_bound finds the first running sum above it, which is
        // the drawn rank. The min keeps the index in range should x round up to the last sum.
        const double x = rng.unit() * cumulative_.back();
        const auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), x);
        return names_[std::min(size_t(it - cumulative_.begin()), names_.size() - 1)];
    }

private:
    std::vector<QString> names_;
    std::vector<double> cumulative_;
};

// Literals are read as UTF-8 so the diacritics survive.
std::vector<QString> list(std::initializer_list<const char*> items) {
    std::vector<QString> out;
    for (const char* s : items) out.push_back(QString::fromUtf8(s));
    return out;
}

// Built on first use and kept for the process; the order is the Zipf rank.
const ZipfList& surnames() {
    static const ZipfList l(list({
        "POPA", "POPESCU", "RADU", "DUMITRU", "STAN", "STOICA", "GHEORGHE", "MATEI", "CIOBANU", "IONESCU",
        "CONSTANTIN", "ROȘU", "MUNTEANU", "MARIN", "TUDOR", "MOLDOVAN", "DINU", "ȘERBAN", "BARBU", "NISTOR",
        "FLOREA", "URSU", "APOSTOL", "CHIRIAC", "COJOCARU", "ROTARU", "LUNGU", "CRISTEA", "ANGHEL", "MIHAI",
        "IVAN", "BĂLAN", "SAVA", "ENE", "ZAMFIR", "BUTNARU", "TĂNASE", "NIȚĂ", "AVRAM", "CIOCAN",
        "HUȚANU", "AGAPE", "ACATRINEI", "AIOANEI", "ANDRIEȘ", "BOGDAN", "BOTEZATU", "BUZDUGAN", "CÂRLAN", "CHELARU",
        "CIOBOTARU", "COSTEA", "CUCU", "DASCĂLU", "DIACONU", "DOBRE", "DUCA", "FILIP", "GAVRIL", "GRIGORAȘ",
        "HÂRȚESCU", "IACOB", "IFTIMIE", "LEONTE", "LUCA", "MAFTEI", "MANOLE", "MIRON", "MOISE", "NECULAI",
        "OLARU", "ONU", "PAVEL", "PETRESCU", "PINTILIE", "PRISACARU", "RUSU", "SANDU", "SCRIPCARU", "SOFRONIE",
        "SPIRIDON", "STRUGARIU", "ȘTEFĂNESCU", "TIMOFTE", "TOMA", "TOMESCU", "TOFAN", "UNGUREANU", "VASILACHE", "VLAD",
        "VORNICU", "ZAHARIA", "ZAPODEANU", "ALEXA", "BOBOC", "CĂLIN", "DRAGOMIR", "FURTUNĂ", "GALAN", "POSTOLACHE",
    }));
    return l;
}

const std::vector<QString>& menNames() {
    static const auto l = list({"ION", "GHEORGHE", "VASILE", "CONSTANTIN", "MIHAI", "ANDREI", "ALEXANDRU", "ADRIAN",
                                "DANIEL", "MARIUS", "IONUȚ", "COSTEL", "FLORIN", "CĂTĂLIN", "BOGDAN", "COSMIN",
                                "GABRIEL", "NICOLAE", "DUMITRU", "CRISTIAN", "PETRU", "LIVIU", "SORIN", "OVIDIU",
                                "CLAUDIU", "MARIAN", "VIOREL", "IULIAN", "EUGEN", "LUCIAN", "RĂZVAN", "SILVIU",
                                "VALENTIN", "DORIN", "GELU", "ION CĂTĂLIN", "PAUL", "VLAD", "TEODOR", "CIPRIAN"});
    return l;
}
const std::vector<QString>& womenNames() {
    static const auto l = list({"MARIA", "ELENA", "IOANA", "ANA", "MIHAELA", "ANDREEA", "ALINA", "CRISTINA",
                                "DANIELA", "GABRIELA", "RAMONA", "LOREDANA", "NICOLETA", "GEORGIANA", "ROXANA",
                                "OANA", "CORINA", "LILIANA", "MĂDĂLINA", "CĂTĂLINA", "ADRIANA", "SIMONA", "LAURA",
                                "ANCA", "IRINA", "VIOLETA", "CARMEN", "PETRONELA", "ANA-MARIA", "ALEXANDRA",
                                "FLORENTINA", "LĂCRĂMIOARA", "MONICA", "RALUCA", "DIANA", "IULIANA", "TEODORA",
                                "VERONICA", "GEANINA", "MARIA MAGDALENA"});
    return l;
}
const std::vector<QString>& boyNames() {
    static const auto l = list({"DAVID", "LUCA", "MATEI", "RAREȘ", "ȘTEFAN", "ALEXANDRU", "ANDREI", "ERIC", "TUDOR",
                                "SEBASTIAN", "DARIUS", "MIHAI", "ROBERT", "IONUȚ", "GABRIEL", "DENIS", "ADRIAN",
                                "MARIO", "ALEX", "CRISTIAN", "VLAD", "PETRU", "NICOLAS", "RAFAEL", "TEODOR",
                                "ANTONIO", "BOGDAN", "ȘTEFAN ALEXANDRU", "LUCA ANDREI", "MATEI GABRIEL"});
    return l;
}
const std::vector<QString>& girlNames() {
    static const auto l = list({"SOFIA", "MARIA", "IOANA", "ELENA", "ALESIA", "BIANCA", "DARIA", "ANTONIA",
                                "ANDREEA", "ALEXIA", "AYSEL", "DELIA", "ROXANA", "ANA", "IRINA", "NATALIA",
                                "ADELINA", "DENISA", "GEORGIANA", "AMELIA", "RIANA", "SARA", "EVA", "PATRICIA",
                                "ALEXANDRA", "ANA MARIA", "MARIA IOANA", "ELENA ALEXANDRA", "BIANCA ȘTEFANIA",
                                "MIRUNA"});
    return l;
}

// The 100 base names are used plain first, then with each prefix in turn. Example: i = 150 gives
// "Aleea " plus base[50]. Past 400 names the prefixes repeat, so names start to recur. A count of
// 0 gives an empty list.
std::vector<QString> streetNames(int count) {
    static const auto base = list({
        "Ștefan cel Mare", "Mihai Eminescu", "Florilor", "Gării", "Tudor Vladimirescu", "1 Decembrie 1918",
        "Alexandru Ioan Cuza", "Mihail Kogălniceanu", "Nicolae Bălcescu", "Vasile Alecsandri", "Ion Creangă",
        "Republicii", "Unirii", "Independenței", "Libertății", "Păcii", "Școlii", "Bisericii", "Morii", "Viilor",
        "Livezii", "Teilor", "Plopilor", "Salcâmilor", "Castanilor", "Trandafirilor", "Crinului", "Lalelelor",
        "Primăverii", "Dealului", "Văii", "Izvorului", "Pădurii", "Câmpului", "Fântânii", "Prutului", "Bahluiului",
        "Sucevei", "Iașilor", "Hârlăului", "Cotnari", "Podu Iloaiei", "Sărărie", "Cuza Vodă", "Petru Rareș",
        "Dimitrie Cantemir", "George Enescu", "Ciprian Porumbescu", "Mihail Sadoveanu", "Garabet Ibrăileanu",
        "Costache Negruzzi", "Octav Băncilă", "Nicolae Iorga", "Avram Iancu", "Decebal", "Traian", "Horea",
        "Cloșca", "Crișan", "Mărășești", "Mărăști", "Plevnei", "Grivița", "Victoriei", "Eroilor", "Sportului",
        "Tineretului", "Muncii", "Industriei", "Fabricii", "Depoului", "Rampei", "Gării Noi", "Spitalului",
        "Stadionului", "Pieței", "Târgului", "Meșteșugarilor", "Cerealelor", "Agronomiei", "Zorilor", "Luceafărului",
        "Aurora", "Soarelui", "Lunii", "Stelei", "Cireșilor", "Nucilor", "Merilor", "Perilor", "Prunilor",
        "Stejarului", "Fagului", "Bradului", "Mesteacănului", "Arinului", "Socului", "Macilor", "Narciselor",
        "Garoafelor",
    });
    static const char* kinds[] = {"", "Aleea ", "Intrarea ", "Fundătura "};
    std::vector<QString> out;
    for (int i = 0; int(out.size()) < count; ++i)
        out.push_back(QString::fromUtf8(kinds[(i / int(base.size())) % 4]) + base[size_t(i) % base.size()]);
    return out;
}

// One statement prepared once and run for every row, with values converted as the db layer stores them.
class Insert {
public:
    // Builds "INSERT INTO t (a, b) VALUES (?, ?)" with one placeholder per column. The table and
    // column names are spliced into the SQL text as given.
    Insert(db::Database& d, const QString& table, const QStringList& columns)
        : h_(d.handle()), table_(table), columns_(int(columns.size())) {
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(table, columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // A failed prepare throws from the constructor, so no Insert object exists afterwards.
        if (sqlite3_prepare_v2(h_, sql.toUtf8().constData(), -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Insert() { sqlite3_finalize(st_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // Values go in column order and must match the column count. Each is converted by toStorage
    // first, so stored forms match what the db layer writes. Reset and clear_bindings leave the
    // statement ready for the next row.
    void row(const QVariantList& values) {
        if (values.size() != columns_) throw std::runtime_error(table_.toStdString() + ": wrong number of values");
        for (int i = 0; i < columns_; ++i) bind(i + 1, db::Database::toStorage(values[i]));
        if (sqlite3_step(st_) != SQLITE_DONE) fail();
        sqlite3_reset(st_);
        sqlite3_clear_bindings(st_);
    }

private:
    // Only LongLong and Double are bound as numbers. An invalid QVariant becomes NULL, and any
    // other type is bound as its toString() text in UTF-8.
    void bind(int index, const QVariant& v) {
        int rc;
        if (!v.isValid()) {
            rc = sqlite3_bind_null(st_, index);
        } else if (v.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(st_, index, v.toLongLong());
        } else if (v.typeId() == QMetaType::Double) {
            rc = sqlite3_bind_double(st_, index, v.toDouble());
        } else {
            const QByteArray u = v.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, because u is destroyed at the end of
            // this block.
            rc = sqlite3_bind_text64(st_, index, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
        }
        if (rc != SQLITE_OK) fail();
    }
    // The reset puts the statement back before throwing. The message carries the connection's last
    // error, prefixed by the table name.
    [[noreturn]] void fail() {
        sqlite3_reset(st_);
        throw std::runtime_error(table_.toStdString() + ": " + sqlite3_errmsg(h_));
    }

    sqlite3* h_;
    sqlite3_stmt* st_ = nullptr;
    QString table_;
    int columns_;
};

// Moves the values one step at a time, at random places, until they sum to `total`,
// keeping each within [lo(i), hi(i)].
template <class Lo, class Hi>
void adjustToTotal(std::vector<int>& v, qint64 total, Lo lo, Hi hi, Rng& rng, const char* what) {
    // Checking the summed bounds first guarantees that the loop below can reach the total and end.
    qint64 sum = 0, minSum = 0, maxSum = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        sum += v[i];
        minSum += lo(i);
        maxSum += hi(i);
    }
    if (total < minSum || total > maxSum)
        throw std::runtime_error(std::string("cannot make ") + what + " sum to " + std::to_string(total));
    // An index already at its bound is skipped and a new one drawn, so the number of draws varies.
    // Example: v = {1, 3}, bounds 1..3, total 3. Index 0 cannot go down, so only a draw of index 1
    // moves the sum to 3.
    while (sum != total) {
        const size_t i = size_t(rng.between(0, int(v.size()) - 1));
        if (sum < total && v[i] < hi(i)) {
            ++v[i];
            ++sum;
        } else if (sum > total && v[i] > lo(i)) {
            --v[i];
            --sum;
        }
    }
}

// Rounds to whole bani before converting: 123.456 becomes 123.46.
Currency lei(double v) { return Currency::fromDouble(std::round(v * 100.0) / 100.0); }

// School years are written as AniScolari keys 1..3, and only the last one is active.
constexpr int kSchoolYears = 3;
constexpr int kFirstYear = 2014;          // school year 1 is 2014-2015; the last one is active
constexpr double kThreshold = 284;        // income per member that still qualifies
constexpr double kVoucher = 50;           // voucher value per child
constexpr int kHomeCounty = 22;           // IASI in the CNP's county codes

// Holds a member as planned before writing. Children get their birth date and CNP later, in
// planRequests.
struct Person {
    // MembruID, numbered consecutively across all families in planFamilies.
    int id = 0;
    QString nume, prenume;
    QString cnp;
    QDate birth;
    bool male = false;
    bool adult = false;
    int school = 0;  // kindergarten of a child
};

// Holds a request as planned; its key and numbers are filled in by numberRequests.
struct Request {
    int family = 0;
    int order = 0;  // 0 = the family's oldest
    int year = 0;   // 0-based school year
    // dataStop is set only on a family's older requests, and dataDisp only when stare is not 1; an
    // unset date is written as NULL.
    QDate dataCerere, dataStop, dataStare, dataDisp;
    // 1..9 for a current request; older requests take one of 2, 4, 5 or 7.
    int stare = 0;
    bool current = false;
    std::vector<int> members;  // indices into the family's persons: titular, partner, children
    int children = 0;
    Currency venitTotal;
    std::vector<std::pair<int, Currency>> venituri;  // CodVenit, Valoare
    std::vector<Currency> adultIncome;                // per adult member in `members` order
    int id = 0;
    // A double because it is written as one; numbers may skip.
    double nrCerere = 0;
    int nrDisp = 0;
};

// Holds a household as planned, with 1..3 requests and its members.
struct Family {
    int id = 0;
    int requests = 0;
    int children = 0;
    bool twoParents = false;
    std::vector<Person> persons;  // titular, [partner], children oldest first
    // An empty address or phone field is written as NULL.
    QString strada, nr, bloc, sc, ap, telefon, mobil;
};

// Plans and writes the whole data set. run must be called once, because the planned vectors and
// the set of used CNPs are never cleared.
class Generator {
public:
    Generator(const Sizes& s, uint64_t seed) : s_(s), rng_(seed) {}

    Summary run(db::Database& d) {
        // Requests lie between families and 3 x families because each family gets 1 to 3 requests.
        if (s_.families < 1 || s_.families > 32767) throw std::runtime_error("families must be 1..32767");
        if (s_.requests < s_.families || s_.requests > 3 * s_.families)
            throw std::runtime_error("requests must be between families and 3 x families");
        if (s_.schools < 1 || s_.schools > 255) throw std::runtime_error("schools must be 1..255");
        // Streets are made before planning because families draw their street from this list.
        streets_ = streetNames(s_.streets);
        // The order matters: requests need the families' persons, and numbering needs the request
        // dates.
        planFamilies();
        planRequests();
        numberRequests();

        // A bigger page cache for this connection only: the indexes grow in random order.
        sqlite3_exec(d.handle(), "PRAGMA cache_size=-131072", nullptr, nullptr, nullptr);
        // All writes share one transaction, committed only after every table and the key records
        // are written.
        db::Transaction tx(d);
        writeReference(d);
        writeFamilies(d);
        writeRequests(d);
        // Its rows' keys were written as they are, not given: recorded as the upgrade does.
        RecordKeysGiven(d);
        tx.commit();

        // Counted from the tables, so the figures reflect what was stored.
        Summary sum;
        auto count = [&](const char* sql) { return d.scalar(QString::fromLatin1(sql)).toLongLong(); };
        sum.families = count("SELECT COUNT(*) FROM Familii");
        sum.requests = count("SELECT COUNT(*) FROM Cereri");
        // Only each family's last request is left without DataStop, so this count follows the
        // family count.
        sum.currentRequests = count("SELECT COUNT(*) FROM Cereri WHERE DataStop IS NULL");
        sum.persons = count("SELECT COUNT(*) FROM Membrii");
        sum.requestPersons = count("SELECT COUNT(*) FROM CereriMembrii");
        sum.incomes = count("SELECT COUNT(*) FROM Venituri");
        return sum;
    }

private:
    QString newCnp(bool male, const QDate& birth) {
        // The home county is taken 85% of the time; the other draws may land on it too.
        const int county = rng_.chance(0.85) ? kHomeCounty : rng_.between(1, 46);
        const int sexDigit = birth.year() >= 2000 ? (male ? 5 : 6) : (male ? 1 : 2);
        // The serial starts at a random value and, on a clash, steps on and wraps from 999 to 1.
        // Example: a man born 1985-03-07 in county 22 with serial 5 gives "185030722005" before
        // the control digit.
        for (int serial = rng_.between(1, 999);; serial = serial % 999 + 1) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%d%02d%02d%02d%02d%03d", sexDigit, birth.year() % 100, birth.month(),
                          birth.day(), county, serial);
            // The control digit is computed while buf[12] is still snprintf's terminator, so
            // exactly the 12 digits are read.
            buf[12] = char('0' + cnpControlDigit(buf));
            buf[13] = 0;
            // cnps_ keeps every CNP unique across the whole database, including the reference
            // row's.
            if (!cnps_.insert(buf).second) continue;
            const QString cnp = QString::fromLatin1(buf);
            // A second opinion from the program's own check.
            if (!ValidateCNP(cnp, false)) throw std::runtime_error(std::string("invalid CNP made: ") + buf);
            return cnp;
        }
    }

    // Adults are born between 1976-01-01 and 1996-06-30.
    Person adult(bool male, const QString& nume) {
        Person p;
        p.adult = true;
        p.male = male;
        p.nume = nume;
        p.prenume = rng_.pick(male ? menNames() : womenNames());
        p.birth = rng_.dateBetween(QDate(1976, 1, 1), QDate(1996, 6, 30));
        p.cnp = newCnp(male, p.birth);
        return p;
    }

    void planFamilies() {
        const int F = s_.families;
        std::vector<int> k(static_cast<size_t>(F));
        // Each family starts with 1, 2 or 3 requests (weights 30/40/30), then the counts are
        // nudged to the requested total.
        for (int& x : k) x = 1 + rng_.weighted({30, 40, 30});
        adjustToTotal(k, s_.requests, [](size_t) { return 1; }, [](size_t) { return 3; }, rng_, "requests");

        families_.resize(size_t(F));
        qint64 adults = 0;
        for (int f = 0; f < F; ++f) {
            families_[size_t(f)].id = f + 1;
            families_[size_t(f)].requests = k[size_t(f)];
            families_[size_t(f)].twoParents = rng_.chance(0.85);
            adults += families_[size_t(f)].twoParents ? 2 : 1;
        }
        // Children: at least one per request, at most three per request and six per family.
        std::vector<int> c(static_cast<size_t>(F));
        // A family with k requests gets k..min(3k, 6) children: k = 3 allows 3..6. Adjusting to
        // persons minus adults throws if no split fits.
        auto lo = [&](size_t i) { return k[i]; };
        auto hi = [&](size_t i) { return std::min(3 * k[i], 6); };
        for (size_t i = 0; i < c.size(); ++i) c[i] = rng_.between(lo(i), hi(i));
        adjustToTotal(c, s_.persons - adults, lo, hi, rng_, "children");
        for (int f = 0; f < F; ++f) families_[size_t(f)].children = c[size_t(f)];

        int nextMembru = 1;
        for (Family& fam : families_) {
            const QString nume = surnames().draw(rng_);
            // The titular is a man 35% of the time; the partner is the other sex and keeps the
            // family name 85% of the time.
            const bool titularMale = rng_.chance(0.35);
            fam.persons.push_back(adult(titularMale, nume));
            if (fam.twoParents) fam.persons.push_back(adult(!titularMale, rng_.chance(0.85) ? nume : surnames().draw(rng_)));
            for (int i = 0; i < fam.children; ++i) {
                Person p;
                p.male = rng_.chance(0.51);
                p.nume = nume;
                p.prenume = rng_.pick(p.male ? boyNames() : girlNames());
                p.school = rng_.between(1, s_.schools);
                fam.persons.push_back(p);  // birth date and CNP once its first request is known
            }
            // Persons are numbered titular, partner, children, family after family.
            for (Person& p : fam.persons) p.id = nextMembru++;

            fam.strada = rng_.pick(streets_);
            fam.nr = QString::number(rng_.between(1, 180));
            // The house number gets an "A" 5% of the time; 30% of families live in a block with a
            // building, staircase and flat.
            if (rng_.chance(0.05)) fam.nr += QStringLiteral("A");
            if (rng_.chance(0.3)) {
                fam.bloc = QString(QChar('A' + rng_.between(0, 7))) + QString::number(rng_.between(1, 12));
                fam.sc = QString(QChar('A' + rng_.between(0, 3)));
                fam.ap = QString::number(rng_.between(1, 60));
            }
            if (rng_.chance(0.1)) fam.telefon = QStringLiteral("0232%1").arg(rng_.between(200000, 299999));
            // The mobile number is "07", two digits from 20..89 and six zero-padded digits, ten in
            // all.
            if (rng_.chance(0.75))
                fam.mobil = QStringLiteral("07%1%2").arg(rng_.between(20, 89)).arg(rng_.between(0, 999999), 6, 10, QChar('0'));
        }
    }

    void planRequests() {
        for (size_t fi = 0; fi < families_.size(); ++fi) {
            Family& fam = families_[fi];
            const int k = fam.requests;
            // The newest request is usually in the last year. Two-request families end a year
            // early 8% of the time, and single requests fall in years 2/1/0 with weights 88/8/4.
            // Year indices never go below 0, since k = 3 always ends in year 2.
            int newest = kSchoolYears - 1;
            if (k == 2 && rng_.chance(0.08)) newest = 1;
            if (k == 1) newest = kSchoolYears - 1 - rng_.weighted({88, 8, 4});
            const int adults = fam.twoParents ? 2 : 1;

            // Consecutive blocks of children, the newer requests taking the larger ones.
            std::vector<int> size(size_t(k), fam.children / k);
            for (int j = 0; j < fam.children % k; ++j) ++size[size_t(k - 1 - j)];
            int start = 0;
            std::vector<Request> reqs;
            for (int j = 0; j < k; ++j) {
                Request r;
                r.family = int(fi);
                r.order = j;
                r.year = newest - (k - 1 - j);
                r.current = j == k - 1;
                const int y = kFirstYear + r.year;
                // Requests come in between 16 August and 15 October of the school year's start.
                r.dataCerere = rng_.dateBetween(QDate(y, 8, 16), QDate(y, 10, 15));
                for (int a = 0; a < adults; ++a) r.members.push_back(a);
                // A child of the previous block may stay on for another year.
                const int from = (j > 0 && size[size_t(j)] < 3 && rng_.chance(0.5)) ? start - 1 : start;
                for (int c = from; c < start + size[size_t(j)]; ++c) {
                    const size_t pi = size_t(adults + c);
                    Person& child = fam.persons[pi];
                    // A child's birth is set at its first request, aged 3 to 5 when the year
                    // starts. For y = 2016 the range is 2011-09-01 to 2013-08-31. A carried child
                    // keeps its CNP.
                    if (!child.birth.isValid()) {
                        child.birth = rng_.dateBetween(QDate(y - 5, 9, 1), QDate(y - 3, 8, 31));
                        child.cnp = newCnp(child.male, child.birth);
                    }
                    r.members.push_back(int(pi));
                }
                start += size[size_t(j)];
                // Includes a carried-over child.
                r.children = int(r.members.size()) - adults;
                static const int olderStates[] = {2, 4, 5, 7};
                // A current request draws stare 1..9 by weight; an older one takes 2, 4, 5 or 7
                // with weights 45/40/10/5.
                r.stare = r.current ? 1 + rng_.weighted({5, 70, 4, 5, 8, 3, 3, 1, 1})
                                    : olderStates[rng_.weighted({45, 40, 10, 5})];
                // Income depends on stare and on the member count, so it is planned after both are
                // set.
                planIncome(r, adults);
                reqs.push_back(std::move(r));
            }
            for (int j = 0; j < k; ++j) {
                Request& r = reqs[size_t(j)];
                // An older request stops the day before the family's next request. Example: a next
                // request on 2015-09-10 gives a stop on 2015-09-09.
                if (j + 1 < k) r.dataStop = reqs[size_t(j + 1)].dataCerere.addDays(-1);
                // Dispositions follow 5 to 25 days after the request; stare 1 has none.
                if (r.stare != 1) r.dataDisp = r.dataCerere.addDays(rng_.between(5, 25));
                r.dataStare = r.dataDisp.isValid() ? r.dataDisp : r.dataCerere;
                // A suspension or an end comes later in the school year.
                if (r.current && (r.stare == 3 || r.stare == 4 || r.stare == 9)) {
                    const int y = kFirstYear + r.year;
                    r.dataStare = rng_.dateBetween(QDate(y, 11, 1), QDate(y + 1, 5, 31));
                }
                requests_.push_back(std::move(r));
            }
        }
    }

    void planIncome(Request& r, int adults) {
        const int members = int(r.members.size());
        double perMember = 0;
        // Stare 5, written with the motive of income over the limit, gets 285..635 per member.
        // Otherwise 25% of requests have no income, and the rest get 30..284.
        if (r.stare == 5)
            perMember = kThreshold + 1 + rng_.unit() * 350;
        else if (!rng_.chance(0.25))
            perMember = 30 + rng_.unit() * (kThreshold - 30);
        const Currency total = lei(perMember * members);
        r.adultIncome.assign(size_t(adults), Currency());
        // A zero total leaves no income rows, and every adult's income stays zero.
        if (total == Currency()) return;
        static const int codes[] = {4, 46, 9, 36, 5};
        const int first = codes[rng_.weighted({60, 20, 10, 5, 5})];
        // 40% of incomes are split: the first code takes 40–90% of the total, and the second (46
        // after 4, otherwise 4) takes the rest, so the parts sum exactly to the total.
        if (rng_.chance(0.4)) {
            const Currency a = lei(total.toDouble() * (0.4 + rng_.unit() * 0.5));
            r.venituri = {{first, a}, {first == 4 ? 46 : 4, total - a}};
        } else {
            r.venituri = {{first, total}};
        }
        // The first income goes to the titular and the second to the partner, or also to the
        // titular in a one-parent family. Example: 300 + 200 gives 300 and 200 with two parents,
        // or 500 with one.
        for (size_t i = 0; i < r.venituri.size(); ++i) r.adultIncome[std::min(i, size_t(adults - 1))] += r.venituri[i].second;
        r.venitTotal = total;
    }

    // Request keys and numbers follow the date the request came in; dispositions likewise.
    void numberRequests() {
        std::vector<size_t> order(requests_.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        // The sort is stable, so requests made on the same day keep their family order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return requests_[a].dataCerere < requests_[b].dataCerere;
        });
        double nr = 0;
        int disp = 0;
        for (size_t n = 0; n < order.size(); ++n) {
            Request& r = requests_[order[n]];
            r.id = int(n + 1);
            // Example: with one skip, numbers run 1, 2, 4, 5...
            nr += rng_.chance(0.05) ? 2 : 1;  // a number now and then given to a request withdrawn at once
            r.nrCerere = nr;
            // Dispositions are numbered in the same date order, counting only requests that have
            // one.
            if (r.dataDisp.isValid()) r.nrDisp = ++disp;
        }
        // Puts requests back in key order, so Cereri rows are inserted by ascending key; they are
        // no longer grouped by family.
        std::sort(requests_.begin(), requests_.end(), [](const Request& a, const Request& b) { return a.id < b.id; });
    }

    void writeReference(db::Database& d) {
        // This adult is made only for its CNP, which also joins cnps_ and uses draws from the
        // shared Rng.
        Person as = adult(false, QStringLiteral("RUSU"));
        d.exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, CodFiscal, CodJudet, Judet, Localitate, Str, Nr, Primar, "
                              "Secretar, AsSocial, CNPAsSocial, OfPostal, CodPostal, TipLocalitate) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {QStringLiteral("Primaria Orasului Zarvel"), QStringLiteral("4540178"), QStringLiteral("22"),
                QStringLiteral("IASI"), QStringLiteral("Zarvel"), QString::fromUtf8("Ștefan cel Mare"),
                QStringLiteral("12"), QStringLiteral("IONESCU MIHAI"), QStringLiteral("POPA ELENA"),
                QStringLiteral("RUSU CARMEN"), as.cnp, QStringLiteral("Zarvel"), QStringLiteral("705500"), 1});
        // JudetID is looked up in the Judete table that the shipped database brings.
        d.exec(QStringLiteral("INSERT INTO Localitati (LocalitateID, Denumire, JudetID) "
                              "VALUES (1, 'Zarvel', (SELECT JudetID FROM Judete WHERE Denumire = 'IASI'))"));
        // Keys 1..3, each with the same income limit and voucher value; only the last year is
        // active.
        for (int y = 0; y < kSchoolYears; ++y)
            d.exec(QStringLiteral("INSERT INTO AniScolari (AnScolarID, AnScolar, Venit, ValoareTichet, Activ) VALUES (?, ?, ?, ?, ?)"),
                   {y + 1, QStringLiteral("%1-%2").arg(kFirstYear + y).arg(kFirstYear + y + 1), kThreshold, kVoucher,
                    y == kSchoolYears - 1});
        static const char* kinds[] = {"Gradinita cu Program Normal Nr. %1", "Gradinita cu Program Prelungit Nr. %1",
                                      "Scoala Gimnaziala Nr. %1 - gradinita"};
        // School names cycle through the three kinds by key: 1, 4, 7... are the first kind.
        for (int i = 1; i <= s_.schools; ++i)
            d.exec(QStringLiteral("INSERT INTO Scoli (ScoalaID, Denumire, Adresa, LocalitateID) VALUES (?, ?, ?, 1)"),
                   {i, QString::fromLatin1(kinds[(i - 1) % 3]).arg(i),
                    QStringLiteral("Str. %1 nr. %2").arg(rng_.pick(streets_)).arg(rng_.between(1, 90))});
        // Street keys follow streets_ order from 1. The postal code adds i % 100 on two digits: i
        // = 7 gives "705507".
        for (int i = 0; i < int(streets_.size()); ++i)
            d.exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, LocalitateID, OfPostal, CodPostal) VALUES (?, ?, 1, ?, ?)"),
                   {i + 1, streets_[size_t(i)], QStringLiteral("Zarvel"), QStringLiteral("7055%1").arg(i % 100, 2, 10, QChar('0'))});
    }

    void writeFamilies(db::Database& d) {
        Insert fam(d, QStringLiteral("Familii"),
                   {"FamilieID", "NrDosar", "Judet", "Localitate", "Strada", "Nr", "Bloc", "Sc", "Ap", "Telefon",
                    "Mobil", "Stare"});
        Insert mem(d, QStringLiteral("Membrii"),
                   {"MembruID", "Nume", "Prenume", "CNP", "DataNast", "TipAct", "SerieBI", "NrBI", "Eliberat",
                    "DataElib", "Dizabilitate"});
        static const char* series[] = {"MX", "MZ", "IS", "IZ"};
        auto orNull = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
        // Every family has exactly one current request, so each family's state is set here.
        std::vector<int> currentState(families_.size());
        for (const Request& r : requests_)
            if (r.current) currentState[size_t(r.family)] = r.stare;
        for (size_t fi = 0; fi < families_.size(); ++fi) {
            const Family& f = families_[fi];
            fam.row({f.id, double(f.id), QStringLiteral("IASI"), QStringLiteral("Zarvel"), f.strada, f.nr,
                     orNull(f.bloc), orNull(f.sc), orNull(f.ap), orNull(f.telefon), orNull(f.mobil),
                     currentState[fi]});
            // Braced lists are evaluated left to right, so each row's draws happen in column order
            // and the output stays reproducible.
            for (const Person& p : f.persons) {
                // An adult's document dates from 2008 to mid-2016, and a child's from 5 to 30 days
                // after birth.
                const QDate elib = p.adult ? rng_.dateBetween(QDate(2008, 1, 1), QDate(2016, 6, 30))
                                           : p.birth.addDays(rng_.between(5, 30));
                // Adults get TipAct 2 and a series; children get 1 and NULL. Dizabilitate is set
                // for 1% of members.
                mem.row({p.id, p.nume, p.prenume, p.cnp, p.birth, p.adult ? 2 : 1,
                         p.adult ? QVariant(QString::fromLatin1(series[rng_.between(0, 3)])) : QVariant(),
                         QStringLiteral("%1").arg(rng_.between(100000, 999999)),
                         p.adult ? QStringLiteral("SPCLEP Zarvel") : QStringLiteral("Primaria Zarvel"), elib,
                         rng_.chance(0.01) ? 1 : 0});
            }
        }
    }

    void writeRequests(db::Database& d) {
        Insert cer(d, QStringLiteral("Cereri"),
                   {"CerereID", "FamilieID", "NrCerere", "DataCerere", "MembruID1", "MembruID2", "Stare", "MotivStare",
                    "DataStare", "VenitTotal", "VenitPeMembru", "NrMembrii", "Salar", "Cuantum", "VenitMinim", "Plata",
                    "NrLucratori", "ReprLegal", "ModPlata", "GospodLoc", "NrCamere", "RegimJuridLoc", "TipIncalzire",
                    "TipLocuinta", "Polita", "NrDisp", "DataDisp", "DataStart", "DataStop", "AnScolar", "TipCerere",
                    "Gospodarire"});
        Insert cm(d, QStringLiteral("CereriMembrii"),
                  {"CerereID", "MembruID", "RudenieID", "CetatenieID", "ResedintaID", "StCivila", "Studii",
                   "DrAsSociala", "OcupatieID", "LucreazaAfara", "GradinitaID", "LocuitAfara", "Venit", "AnScolar",
                   "Stare", "DataStare", "Scutit", "Lucrator", "RealizeazaVenit"});
        Insert ven(d, QStringLiteral("Venituri"), {"CerereID", "CodVenit", "Valoare"});
        auto motiv = [](int stare) -> QVariant {
            switch (stare) {
            case 3: return QStringLiteral("absente nemotivate");
            case 4: return QStringLiteral("nu mai frecventeaza gradinita");
            case 5: return QStringLiteral("venit peste limita");
            case 9: return QStringLiteral("nu a prestat orele de munca");
            default: return {};
            }
        };
        static const int idleOccupations[] = {3, 6, 7, 10};  // unemployed, none, at home, farm work
        auto date = [](const QDate& dt) { return dt.isValid() ? QVariant(dt) : QVariant(); };
        for (const Request& r : requests_) {
            const Family& f = families_[size_t(r.family)];
            const int members = int(r.members.size());
            // Requests in stare 3, 4 or 5 get no amount; the others get 50 per child, so 2
            // children give 100.
            const Currency cuantum = (r.stare == 3 || r.stare == 4 || r.stare == 5)
                                         ? Currency()
                                         : Currency::fromDouble(kVoucher) * r.children;
            // MembruID2 is 0 in a one-parent family. The per-member income is rounded to bani: 850
            // over 3 gives 283.33.
            cer.row({r.id, f.id, r.nrCerere, r.dataCerere, f.persons[0].id, f.twoParents ? f.persons[1].id : 0,
                     r.stare, motiv(r.stare), r.dataStare, r.venitTotal.toDouble(),
                     std::round(r.venitTotal.toDouble() / members * 100.0) / 100.0, double(members), 0,
                     QVariant::fromValue(cuantum), QVariant::fromValue(Currency()), QVariant::fromValue(Currency()),
                     double(r.children), 1, rng_.weighted({70, 30}) + 1, rng_.weighted({80, 20}) + 1,
                     rng_.between(1, 4), rng_.weighted({70, 5, 10, 10, 3, 1, 1}) + 1,
                     rng_.weighted({5, 30, 55, 8, 2}) + 1, rng_.weighted({60, 40}) + 1, false,
                     r.nrDisp ? QVariant(double(r.nrDisp)) : QVariant(), date(r.dataDisp), r.dataCerere,
                     date(r.dataStop), r.year + 1, 1, 1});
            for (int i = 0; i < members; ++i) {
                // Adults come first in members, so index i also indexes adultIncome.
                const Person& p = f.persons[size_t(r.members[size_t(i)])];
                if (p.adult) {
                    const Currency venit = r.adultIncome[size_t(i)];
                    // Earning adults take occupation 1, or 12 one time in five; the others take
                    // one of the idle codes.
                    const bool works = venit > Currency();
                    cm.row({r.id, p.id, i == 0 ? 1 : 2, 1, 1,
                            f.twoParents ? (rng_.chance(0.8) ? 1 : 6) : 2 + rng_.weighted({50, 10, 30, 10}),
                            rng_.weighted({5, 40, 45, 10}) + 1, rng_.weighted({70, 25, 5}) + 1,
                            works ? (rng_.chance(0.8) ? 1 : 12) : idleOccupations[rng_.between(0, 3)],
                            false, QVariant(), false, QVariant::fromValue(venit), r.year + 1, QVariant(), QVariant(),
                            false, false, works});
                } else {
                    // Children take relation 3, their kindergarten, no income, stare 2, and the
                    // request's state date.
                    cm.row({r.id, p.id, 3, 1, 1, QVariant(), QVariant(), QVariant(), 11, false, p.school, false,
                            QVariant::fromValue(Currency()), r.year + 1, 2, r.dataStare, false, false, false});
                }
            }
            // One Venituri row for each planned income, whose values sum to VenitTotal.
            for (const auto& [cod, valoare] : r.venituri) ven.row({r.id, cod, QVariant::fromValue(valoare)});
        }
    }

    Sizes s_;
    Rng rng_;
    std::vector<QString> streets_;
    std::vector<Family> families_;
    std::vector<Request> requests_;
    std::unordered_set<std::string> cnps_;
};

}  // namespace

QString Summary::toString() const {
    return QStringLiteral("%1 families, %2 requests (%3 current), %4 persons, %5 request members, %6 incomes")
        .arg(families)
        .arg(requests)
        .arg(currentRequests)
        .arg(persons)
        .arg(requestPersons)
        .arg(incomes);
}

QString shippedDatabase() { return QStringLiteral(ZV_SHIPPED_DB); }

// Takes the first 12 characters only; the caller ends its buffer there.
int cnpControlDigit(const char* first12) { return CnpControlDigit(QString::fromLatin1(first12)); }

// Any old target is removed first, because QFile::copy will not overwrite. Starting from the
// shipped copy gives the schema, and the owner permissions keep it writable.
Summary generateDatabase(const QString& target, const Sizes& sizes, uint64_t seed) {
    if (QFile::exists(target) && !QFile::remove(target))
        throw std::runtime_error("cannot replace " + target.toStdString());
    if (!QFile::copy(shippedDatabase(), target))
        throw std::runtime_error("cannot copy the shipped database to " + target.toStdString());
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    auto d = db::Database::open(target);
    return Generator(sizes, seed).run(*d);
}

}  // namespace benchdb
