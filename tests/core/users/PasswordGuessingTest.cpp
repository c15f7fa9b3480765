// Guessing passwords costs time: failed logins wait longer each time within a
// program run and say so, the user dialog compares a new password with the
// other users' only once it is confirmed, answers as slowly as a failed login
// and takes no new password after three refusals; old hashes are renewed.
#include "core/LoginDlg.h"
#include "core/UzivatelDlg.h"
#include "tests/core/users/UsersFixture.h"
#include "tests/support/ScriptedMessages.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>

#include <sodium.h>

namespace {

using Guessing = UsersFixture;
using std::chrono::milliseconds;

// Screenshots for a look at the texts, when a folder is given.
void SaveShot(QWidget& window, const char* name)
{
    const QString dir = qEnvironmentVariable("VESTORIA_SCREENSHOTS");
    QCoreApplication::processEvents(); // a pending layout first
    if (!dir.isEmpty()) {
        EXPECT_TRUE(window.grab().save(dir + QLatin1Char('/') + QLatin1String(name)));
    }
}

std::vector<milliseconds> Seconds(std::initializer_list<int> list)
{
    std::vector<milliseconds> out;
    for (int s : list)
        out.emplace_back(s * 1000);
    return out;
}

TEST_F(Guessing, FailedLoginsWaitLongerEachTimeWithinTheRun)
{
    EXPECT_EQ(CPasswordThrottle::WaitFor(0), milliseconds(0));
    EXPECT_EQ(CPasswordThrottle::WaitFor(1000), milliseconds(30000)) << "no overflow far past the limit";

    auto doc = std::make_unique<CTessaroDoc>();
    ASSERT_TRUE(doc->OpenDatabase());
    Answer(*doc, {"a", "b", "c", "d", "e", "f", "g", "tajne"});
    EXPECT_EQ(doc->Login(), 1);
    EXPECT_EQ(m_waits, Seconds({1, 2, 4, 8, 16, 30, 30}));
    // A login in between starts nothing afresh: the run's next wrong guess waits as long.
    Answer(*doc, {"zle", "tajne"});
    EXPECT_EQ(doc->Login(), 1);
    EXPECT_EQ(m_waits.size(), 8u);
    EXPECT_EQ(m_waits.back(), milliseconds(30000));
}

TEST_F(Guessing, AWrongPasswordIsToldInTheLoginDialog)
{
    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    {
        CModalScript script(CModalScript::Focus::Activate);
        script
            .Then<CLoginDlg>([](CLoginDlg& dlg) {
                EXPECT_FALSE(dlg.MessageLabel()->isVisible());
                QTest::keyClicks(dlg.PasswordEdit(), "zle");
                dlg.accept();
            })
            .Then<CLoginDlg>([this](CLoginDlg& dlg) {
                EXPECT_EQ(m_waits, Seconds({1})) << "the answer came after the wait";
                EXPECT_TRUE(dlg.MessageLabel()->isVisible());
                EXPECT_EQ(dlg.MessageLabel()->text(), QString("Nesprávne heslo."));
                EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
                EXPECT_TRUE(dlg.PasswordEdit()->hasFocus());
                SaveShot(dlg, "login-wrong-password.png");
                QTest::keyClicks(dlg.PasswordEdit(), "tajne");
                dlg.accept();
            });
        EXPECT_EQ(doc.Login(), 1);
    }
    EXPECT_EQ(doc.m_nUserID, 1);
}

struct TryCase
{
    const char* typed;
    const char* confirm;
    const char* message;
    int waits; // refused passwords waited for so far
};

TEST_F(Guessing, ThreeRefusedPasswordsDisableThePasswordFieldsForTheRun)
{
    const long jana = AddUser("Nováková", "Jana", "jana");
    AddUser("Kováč", "Peter", "peter");
    const auto heslo = [this, jana] {
        return Scalar("SELECT Heslo FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString();
    };
    const QString hash = heslo();
    const char* taken = "Zvoľte iné heslo, toto je už priradené ...";
    const TryCase tries[] = {
        // Not confirmed: refused before any comparison, so it tells nothing and costs nothing.
        {"tajne", "tajnx", "Heslo nie je správne potvrdené ...", 0},
        {"tajne", "tajne", taken, 1},
        {"peter", "peter", taken, 2},
        {"peter", "peter", taken, 3},
    };
    auto doc = OpenDoc(jana, {});
    {
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CUzivatelDlg>([&](CUzivatelDlg& dlg) {
            for (const TryCase& t : tries) {
                SCOPED_TRACE(std::string(t.typed) + " / " + t.confirm);
                ASSERT_TRUE(dlg.HesloEdit()->isEnabled());
                CScriptedMessages msgs;
                msgs.Expect(t.message);
                dlg.HesloEdit()->clear();
                dlg.PotvrdenieEdit()->clear();
                QTest::keyClicks(dlg.HesloEdit(), t.typed);
                QTest::keyClicks(dlg.PotvrdenieEdit(), t.confirm);
                PressOK(dlg.OkButton());
                EXPECT_TRUE(dlg.isVisible());
                EXPECT_EQ(m_waits.size(), static_cast<size_t>(t.waits));
            }
            EXPECT_EQ(m_waits, Seconds({1, 2, 4}));
            // The third refusal closes the fields at once.
            EXPECT_FALSE(dlg.HesloEdit()->isEnabled());
            EXPECT_FALSE(dlg.PotvrdenieEdit()->isEnabled());
            EXPECT_TRUE(dlg.HesloEdit()->text().isEmpty());
            dlg.reject();
        });
        doc->OnUser();
    }
    {
        // The fourth try, in a dialog opened later in the run, finds them disabled;
        // the names can still be changed, the password stays.
        CModalScript script(CModalScript::Focus::Activate);
        script.Then<CUzivatelDlg>([](CUzivatelDlg& dlg) {
            EXPECT_FALSE(dlg.HesloEdit()->isEnabled());
            EXPECT_FALSE(dlg.PotvrdenieEdit()->isEnabled());
            EXPECT_TRUE(dlg.PasswordBlockedNote()->isVisible());
            SaveShot(dlg, "user-password-fields-disabled.png");
            dlg.PriezviskoEdit()->setText("Horváthová");
            PressOK(dlg.OkButton());
            EXPECT_FALSE(dlg.isVisible());
        });
        doc->OnUser();
    }
    EXPECT_EQ(Scalar("SELECT Priezvisko FROM Uzivatel WHERE ID = ?", {qlonglong(jana)}).toString(),
              QString("Horváthová"));
    EXPECT_EQ(heslo(), hash);
    EXPECT_EQ(m_waits.size(), 3u);

    // The administrator sets every password anyway: he neither waits nor is stopped.
    auto admin = OpenDoc(1);
    CUzivatelDlg dlg(admin.get());
    dlg.m_nID = jana;
    dlg.m_strHesloPovodne = hash;
    ShowActive(dlg);
    ASSERT_TRUE(dlg.HesloEdit()->isEnabled());
    CScriptedMessages msgs;
    msgs.Expect(taken);
    QTest::keyClicks(dlg.HesloEdit(), "peter");
    QTest::keyClicks(dlg.PotvrdenieEdit(), "peter");
    PressOK(dlg.OkButton());
    EXPECT_EQ(m_waits.size(), 3u);
    QTest::keyClicks(dlg.HesloEdit(), "2");
    QTest::keyClicks(dlg.PotvrdenieEdit(), "2");
    PressOK(dlg.OkButton());
    EXPECT_EQ(dlg.result(), mb::IDOK);
    EXPECT_EQ(dlg.m_strHeslo, QString("peter2"));
}

// A hash made with the work factors the program used before.
QString OldHash(const char* password)
{
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str(out, password, strlen(password), 3, 8u * 1024u * 1024u), 0);
    return QString::fromLatin1(out);
}

TEST_F(Guessing, AnOldHashIsMadeAgainAtTheUsersNextLoginAndTheFirstUserWins)
{
    const QString old = OldHash("stare");
    const QString othersOld = OldHash("ine");
    Exec("INSERT INTO Uzivatel (ID, Priezvisko, Heslo) VALUES (2, 'Starý', ?), (3, 'Iný', ?)",
         {old, othersOld});
    // Two users with one password (made outside the user dialog): the lower ID logs in.
    AddUser("Prvý", "", "spolu");
    AddUser("Druhý", "", "spolu");
    const QString firstOfTwo = Scalar("SELECT MIN(ID) FROM Uzivatel WHERE Priezvisko = 'Prvý'").toString();

    CTessaroDoc doc;
    ASSERT_TRUE(doc.OpenDatabase());
    Answer(doc, {"stare"});
    ASSERT_EQ(doc.Login(), 1);
    EXPECT_EQ(doc.m_nUserID, 2);
    const QString renewed = Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 2").toString();
    EXPECT_NE(renewed, old);
    EXPECT_TRUE(renewed.startsWith("$argon2id$v=19$m=19456,t=2,p=1$")) << renewed.toStdString();
    EXPECT_TRUE(VerifyPassword("stare", renewed));
    EXPECT_FALSE(NeedsRehash(renewed));
    EXPECT_EQ(Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 3").toString(), othersOld)
        << "other users keep theirs until they log in";

    // A current hash is left as it is.
    Answer(doc, {"stare"});
    ASSERT_EQ(doc.Login(), 1);
    EXPECT_EQ(Scalar("SELECT Heslo FROM Uzivatel WHERE ID = 2").toString(), renewed);

    Answer(doc, {"spolu"});
    ASSERT_EQ(doc.Login(), 1);
    EXPECT_EQ(QString::number(doc.m_nUserID), firstOfTwo);
    EXPECT_TRUE(m_waits.empty());
}

} // namespace
