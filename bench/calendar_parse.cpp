// Reading a calendar item grows linearly with the file: the bytes read per
// second stay level from 1 MB up to nearly the largest item accepted (8 MB), for
// each shape a hand-edited file takes:
//   build/bench/bench_calendar_parse
// (a) one long unfolded line, which libical's own string reader takes in a
//     time that grows with the square of the line; (b) the same text folded
//     into lines of 75 bytes; (c) the most content lines an item may have,
//     growing longer. LibicalStringReader reads the long line with libical's
//     own reader of a string, for comparison: its time grows with the square.
#include "platform/automation/CalendarStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libical/ical.h>

namespace {

enum Shape
{
    LongLine,
    Folded,
    ManyLines
};

QByteArray Body(Shape shape, qsizetype size)
{
    switch (shape) {
    case LongLine:
        return "DESCRIPTION:" + QByteArray(size, 'a') + "\r\n";
    case Folded: {
        const QByteArray line = "DESCRIPTION:" + QByteArray(size, 'a');
        QByteArray folded = line.left(75);
        for (qsizetype at = 75; at < line.size(); at += 74)
            folded += "\r\n " + line.mid(at, 74);
        return folded + "\r\n";
    }
    case ManyLines: {
        const int lines = 19000;
        const QByteArray one = "X-POZNAMKA:" + QByteArray(size / lines, 'a') + "\r\n";
        return one.repeated(lines);
    }
    }
    return QByteArray();
}

QByteArray ItemText(Shape shape, qsizetype size)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\n"
           "DTSTART:20260710T090000Z\r\nDURATION:PT1H\r\n" +
           Body(shape, size * 9 / 10) + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

void ReadItem(benchmark::State& state)
{
    const auto shape = static_cast<Shape>(state.range(0));
    const qsizetype size = qsizetype(state.range(1)) << 20;
    QTemporaryDir dir;
    const CCalendarStore store(dir.filePath("a"), dir.filePath("t"), dir.filePath("n"));
    QDir().mkpath(store.Folder(CCalendarStore::Appointments));
    QFile file(QDir(store.Folder(CCalendarStore::Appointments)).filePath("x.ics"));
    if (!file.open(QIODevice::WriteOnly)) {
        state.SkipWithError("the item cannot be written");
        return;
    }
    const QByteArray text = ItemText(shape, size);
    file.write(text);
    file.close();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.LoadAppointment(QStringLiteral("x")));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(ReadItem)
    ->ArgNames({"shape", "MB"})
    ->ArgsProduct({{LongLine, Folded, ManyLines}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

void LibicalStringReader(benchmark::State& state)
{
    const QByteArray text = ItemText(LongLine, qsizetype(state.range(0)) << 20);
    for (auto _ : state)
        icalcomponent_free(icalparser_parse_string(text.constData()));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(LibicalStringReader)
    ->ArgName("MB")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
