// Replacing a file: what a save leaves in the target's folder, also when the
// process is killed in the middle of it. A child process saves and stops
// itself at a step of the write (SIGSTOP from the step seam); the test kills
// it there and looks at the folder, then saves again itself.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "files/dateischreiben.h"

namespace {

QByteArray dateilesen(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void dateianlegen(const QString& pfad, const QByteArray& daten) {
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

class Dateiersetzen : public ::testing::Test {
protected:
    void TearDown() override {
        schreibfehlereinspielen = nullptr;
        unbenanntedateiaus = false;
    }

    // Every file of the folder, hidden ones too, sorted.
    QStringList dateien() const {
        return QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }
    QStringList temporaere() const {
        QStringList t;
        for (const QString& n : dateien())
            if (n.startsWith(QStringLiteral(".qn")) && n.endsWith(QStringLiteral(".tmp")))
                t.append(n);
        return t;
    }

    // A child that saves daten to ziel and stops itself before the step;
    // returns it stopped there.
    pid_t angehalten(const QString& ziel, const QByteArray& daten, Schreibschritt bei) {
        const pid_t kind = ::fork();
        if (kind == 0) {
            schreibfehlereinspielen = [bei](Schreibschritt s) {
                if (s == bei) ::raise(SIGSTOP);
                return 0;
            };
            QString grund;
            dateiersetzen(ziel, daten, grund);
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(kind, &status, WUNTRACED), kind);
        EXPECT_TRUE(WIFSTOPPED(status));
        return kind;
    }
    static void toeten(pid_t kind) {
        ::kill(kind, SIGKILL);
        int status = 0;
        ::waitpid(kind, &status, 0);
    }

    bool speichern(const QString& ziel, const QByteArray& daten) {
        QString grund;
        const bool ok = dateiersetzen(ziel, daten, grund);
        EXPECT_TRUE(ok) << grund.toStdString();
        return ok;
    }

    // Whether the folder's file system gives unnamed files at all.
    bool unbenanntmoeglich() const {
        const int fd =
            ::open(QFile::encodeName(tmp.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
        if (fd < 0) return false;
        ::close(fd);
        return true;
    }

    QTemporaryDir tmp;
};

// A save, first of a new file and then over it, leaves the target alone in
// its folder and keeps the old file's permissions; with unnamed temporary
// files and with named ones.
TEST_F(Dateiersetzen, SpeichernLaesstNurDasZiel) {
    for (const bool benannt : {false, true}) {
        SCOPED_TRACE(benannt);
        unbenanntedateiaus = benannt;
        const QString ziel = tmp.filePath(benannt ? "b.qnz" : "a.qnz");
        ASSERT_TRUE(speichern(ziel, "erste"));
        QFile::setPermissions(
            ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        ASSERT_TRUE(speichern(ziel, QByteArray(300000, 'z')));
        EXPECT_EQ(dateilesen(ziel), QByteArray(300000, 'z'));
        EXPECT_EQ(QFile::permissions(ziel), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                QFileDevice::ReadGroup);
        EXPECT_TRUE(temporaere().isEmpty()) << temporaere().join(' ').toStdString();
    }
}

// A save killed at each step: the old file stays whole. An unnamed
// temporary file leaves nothing until it has its name, just before it
// replaces the target; a named one is there from the start. A leftover is
// left alone while its writer lives, and the next save of the same target
// removes it once the writer is gone.
TEST_F(Dateiersetzen, GetoeteterSpeichervorgangHinterlaesstNichtsDauerhaftes) {
    if (!unbenanntmoeglich()) GTEST_SKIP() << "file system without unnamed files";
    struct Fall {
        bool benannt;
        Schreibschritt bei;
        bool rest;  // a temporary file is visible at that step
    };
    const Fall faelle[] = {
        {false, Schreibschritt::schreiben, false}, {false, Schreibschritt::sichern, false},
        {false, Schreibschritt::ersetzen, true},   {true, Schreibschritt::schreiben, true},
        {true, Schreibschritt::sichern, true},     {true, Schreibschritt::ersetzen, true},
    };
    const QString ziel = tmp.filePath("plan.qnz");
    const QByteArray neu(1 << 20, 'n');
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.benannt << " " << int(f.bei));
        unbenanntedateiaus = f.benannt;
        dateianlegen(ziel, "alte Zeichnung");

        const pid_t kind = angehalten(ziel, neu, f.bei);
        ASSERT_EQ(temporaere().size(), f.rest ? 1 : 0);
        const QStringList rest = temporaere();
        // A save meanwhile: the live writer's file is in use, not a leftover.
        ASSERT_TRUE(speichern(ziel, "dazwischen"));
        EXPECT_EQ(temporaere(), rest);
        dateianlegen(ziel, "alte Zeichnung");
        toeten(kind);

        EXPECT_EQ(dateilesen(ziel), QByteArray("alte Zeichnung"));
        EXPECT_EQ(temporaere(), rest);
        ASSERT_TRUE(speichern(ziel, "neue Zeichnung"));
        EXPECT_EQ(dateilesen(ziel), QByteArray("neue Zeichnung"));
        EXPECT_TRUE(temporaere().isEmpty()) << temporaere().join(' ').toStdString();
    }
}

// The leftover of another target in the same folder, and files that are
// not ours, stay; the other target's own next save removes its leftover.
TEST_F(Dateiersetzen, FremdeDateienBleiben) {
    for (const bool benannt : {false, true}) {
        SCOPED_TRACE(benannt);
        unbenanntedateiaus = benannt;
        const QString ziel = tmp.filePath("plan.qnz"), anderer = tmp.filePath("anderer.qnz");
        toeten(angehalten(anderer, "A", Schreibschritt::ersetzen));
        toeten(angehalten(ziel, "P", Schreibschritt::ersetzen));
        const QStringList fremde = {QStringLiteral(".qn1234567.tmp"),
                                    QStringLiteral(".qnABCDEF01.tmp"),
                                    QStringLiteral(".qn12345678.tmp.alt"),
                                    QStringLiteral("plan.qnz.tmp"), QStringLiteral("notiz.tmp")};
        for (const QString& n : fremde) dateianlegen(tmp.filePath(n), "fremd");
        const QStringList vorher = temporaere();
        ASSERT_EQ(vorher.size(), 4);  // the two leftovers and two foreign names

        ASSERT_TRUE(speichern(ziel, "neu"));
        QStringList nachher = temporaere();
        ASSERT_EQ(nachher.size(), 3);
        EXPECT_TRUE(nachher.contains(QStringLiteral(".qn1234567.tmp")));
        EXPECT_TRUE(nachher.contains(QStringLiteral(".qnABCDEF01.tmp")));
        nachher.removeAll(QStringLiteral(".qn1234567.tmp"));
        nachher.removeAll(QStringLiteral(".qnABCDEF01.tmp"));
        ASSERT_EQ(nachher.size(), 1);
        EXPECT_EQ(dateilesen(tmp.filePath(nachher[0])), QByteArray("A"));

        ASSERT_TRUE(speichern(anderer, "neu"));
        EXPECT_EQ(temporaere(), (QStringList{QStringLiteral(".qn1234567.tmp"),
                                             QStringLiteral(".qnABCDEF01.tmp")}));
        for (const QString& n : fremde) {
            EXPECT_EQ(dateilesen(tmp.filePath(n)), QByteArray("fremd")) << n.toStdString();
            QFile::remove(tmp.filePath(n));
        }
    }
}

}  // namespace
