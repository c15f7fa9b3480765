// Finding a caller on an office of 100,000 clients made by the tools (the
// office bench_list_model uses, made once when missing): the client and the
// contact-person query of the incoming-call dialog for one number, every
// stored number compared by its key (digits alone, +421 read as 0).
//   (a) a number the office stores, presented with its country code
//   (b) a number nobody has: every row compared, none found
// The office holds about 470,000 numbers, each query reads them all. Goal:
// each under 200 ms, so the dialog is up long before the second ring.
#include "bench/ListBench.h"
#include "callcentre/HovorDlg.h"

#include <QVariant>

namespace {

struct Office
{
    std::unique_ptr<CTessaroDoc> doc = OpenOfficeDoc(ClientsOffice());
    QString known;

    Office()
    {
        CRowset any;
        any.OpenRowset(
            doc->m_session,
            QStringLiteral("SELECT Cislo FROM Telefon WHERE Subjekt = 1 AND ID > 50000 ORDER BY ID"),
            nullptr);
        if (any.MoveNext() == S_OK) {
            QString digits;
            for (QChar c : any.GetValue(1).toString())
                if (c.isDigit())
                    digits += c;
            known = QStringLiteral("+421") + digits.mid(1);
        }
    }
};

Office& TheOffice()
{
    static Office office;
    return office;
}

int Callers(CTessaroDoc& doc, const QString& number)
{
    int n = 0;
    CTelefonPartnerQuery partners;
    partners.Open(doc.m_session, number);
    while (partners.MoveNext() == S_OK)
        ++n;
    CTelefonKontaktQuery contacts;
    contacts.Open(doc.m_session, number);
    while (contacts.MoveNext() == S_OK)
        ++n;
    return n;
}

void BM_A_KnownCallerWithCountryCode(benchmark::State& state)
{
    Office& office = TheOffice();
    for (auto _ : state)
        if (Callers(*office.doc, office.known) == 0)
            state.SkipWithError("the stored number was not found");
}
BENCHMARK(BM_A_KnownCallerWithCountryCode)->Unit(benchmark::kMillisecond);

void BM_B_UnknownCaller(benchmark::State& state)
{
    Office& office = TheOffice();
    for (auto _ : state)
        if (Callers(*office.doc, QStringLiteral("0999000111")) != 0)
            state.SkipWithError("an unstored number was found");
}
BENCHMARK(BM_B_UnknownCaller)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv, [] { TheOffice().doc.reset(); });
}
