// Reading the settings file as start-up reads it (the keys start-up takes first, then
// LoadSettings), when the file holds one long line: junk an editor or a copy left behind, or
// a StrSat value. The time should grow with the line's length, not with its square.
#include "BenchEnv.h"

#include "core/Settings.h"
#include "mainwindow/frmMain.h"
#include "platform/IniFileHelper.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <memory>

namespace {

enum Content { AsciiJunk, BinaryJunk, LongStrSat };

// A settings file as an office has it, with one line of `size` bytes among its keys.
QByteArray settingsWithLongLine(Content content, qsizetype size, const QByteArray& caleBD = "/srv/date") {
    QByteArray line;
    line.reserve(size);
    QRandomGenerator random(29);
    switch (content) {
    case AsciiJunk:  // letters, blanks and "=" as a pasted text gives them
        while (line.size() < size) line += "lorem ipsum=dolor sit amet, "[random.bounded(28)];
        break;
    case BinaryJunk:  // any byte, as "head -c 1M /dev/urandom" gives them: no UTF-8, so read in cp1250
        line.resize(size);
        random.fillRange(reinterpret_cast<quint32*>(line.data()), size / 4);
        break;
    case LongStrSat:
        line = "StrSat=" + QByteArray(std::max<qsizetype>(size - 7, 0), 'S');
        break;
    }
    // Every key that has a default written back is there, so reading writes nothing.
    return "[Generale]\r\nCaleBD=" + caleBD + "\r\nDataCerereTiparita=1\r\n" + line
           + "\r\nReteaSetat=1\r\n[Fonturi]\r\nFontSize0=10\r\nFontName0=Times New Roman\r\n"
             "[Fisiere]\r\nAnexa3=Centralizator.xls\r\nAnexa4=Statistica.xls\r\nStatPlata=StatPlata.xls\r\n"
             "[StPlata]\r\nHeightRowStPlata=36\r\n[Sanatate]\r\nSanatCateg=TAS\r\nSanatReprLegal=1\r\n"
             "[App]\r\nAppWord=1\r\n";
}

// The settings file in a temporary program folder.
std::unique_ptr<TestEnv> folderWith(const QByteArray& settings) {
    auto env = std::make_unique<TestEnv>(false);
    QFile f(env->settingsFile());
    if (!f.open(QIODevice::WriteOnly) || f.write(settings) != settings.size()) return nullptr;
    return env;
}

void BM_ReadSettings(benchmark::State& state) {
    const qsizetype size = state.range(1);
    const auto env = folderWith(settingsWithLongLine(Content(state.range(0)), size));
    if (!env) return state.SkipWithError("settings file not written");
    IniFileHelper ini;
    for (auto _ : state) {
        LoadSetting(ini, "Generale", "OpresteActualizareAutomata");
        LoadSetting(ini, "Generale", "ServerActualizare");
        LoadSetting(ini, "Generale", "CaleBD");
        LoadSettings(ini);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
    state.counters["StrSat"] = double(StrSat.size());
    TestEnv::resetGlobals();
}
BENCHMARK(BM_ReadSettings)
    ->ArgNames({"content", "bytes"})
    ->ArgsProduct({{AsciiJunk, BinaryJunk, LongStrSat}, {1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

// One key written into that file, as the options window or a default written back does it.
void BM_WriteSetting(benchmark::State& state) {
    const qsizetype size = state.range(1);
    const auto env = folderWith(settingsWithLongLine(Content(state.range(0)), size));
    if (!env) return state.SkipWithError("settings file not written");
    IniFileHelper ini;
    int n = 0;
    for (auto _ : state)
        if (!ini.WriteIniKey(env->settingsFile(), "Setari", "LunaSetata", QString::number(1 + n++ % 12)))
            return state.SkipWithError("not written");
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_WriteSetting)
    ->ArgNames({"content", "bytes"})
    ->ArgsProduct({{AsciiJunk, BinaryJunk}, {1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

// The whole start on the generated office database, up to the main window shown, after a
// first start has made its copy of the database.
void BM_StartWithLongLine(benchmark::State& state) {
    const qsizetype size = state.range(1);
    const auto env = benchenv::officeFolder();
    frmMain* w = benchenv::startProgram();
    benchenv::stopProgram(w);
    {
        QFile f(env->settingsFile());
        if (!f.open(QIODevice::WriteOnly)) return state.SkipWithError("settings file not written");
        f.write(settingsWithLongLine(Content(state.range(0)), size, QFile::encodeName(env->dir())));
    }
    benchenv::takeMessages();
    for (auto _ : state) {
        w = benchenv::startProgram();
        benchenv::stopProgram(w);
        const QString shown = benchenv::takeMessages();
        if (!shown.isEmpty()) return state.SkipWithError(qPrintable("message shown at start: " + shown));
    }
}
BENCHMARK(BM_StartWithLongLine)
    ->ArgNames({"content", "bytes"})
    ->Args({AsciiJunk, 0})
    ->ArgsProduct({{AsciiJunk, BinaryJunk, LongStrSat}, {1 << 20, 4 << 20}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchenv::runBenchmarks(argc, argv); }
