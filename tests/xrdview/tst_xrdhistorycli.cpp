// The history modes of the command line end to end, the same cases on a
// SQLite file in a temporary folder and on a real PostgreSQL server that the
// test starts: --record, --history in its three forms, --compare-runs, the
// store address from --db, KORVAT_DB or the user's data folder, and the
// errors that must leave a store as it was.

#include "tests/support/goldenfile.h"
#include "tests/support/testfiles.h"
#include "tests/xrdview/historycliharness.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTest>

class tst_XrdHistoryCli : public QObject
{
    Q_OBJECT

    HistoryCliHarness m_harness;

    static QString data(const char* name) { return HistoryCliHarness::data(name); }
    XrdviewRun run(const QStringList& args, const QStringList& env = QStringList()) const
    {
        return m_harness.run(args, env);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY2(m_harness.start(), qPrintable(m_harness.serverError()));
    }

    void cleanupTestCase() { m_harness.stop(); }

    // Two runs recorded (one of them twice), then read back in every form, on both back-ends.
    void recordAndRead_data() { HistoryCliHarness::addBackendRows(); }
    void recordAndRead()
    {
        QFETCH(QString, backend);
        const QString store = m_harness.freshStore(backend);
        QVERIFY2(!store.isEmpty(), qPrintable(m_harness.serverError()));
        // Both runs have failed tests: status 1, as --summary gives.
        const qint64 older = m_harness.record(store, data("run-old.xrd"), QStringLiteral("b1"), 1);
        QVERIFY(older > 0);
        // The same content under another name and label is the same run.
        const QString copy = m_harness.filePath(QStringLiteral("renamed.xrd"));
        QFile::remove(copy);
        QVERIFY(QFile::copy(data("run-old.xrd"), copy));
        QCOMPARE(m_harness.record(store, copy, QStringLiteral("b1-again"), 1), older);
        const qint64 newer = m_harness.record(store, data("run-new.xrd"), QStringLiteral("b2"), 1);
        QVERIFY(newer > older);

        XrdviewRun history = run({ QStringLiteral("--history"), QStringLiteral("--db"), store });
        QCOMPARE(history.status, 0);
        KORVAT_VERIFY_GOLDEN(QStringLiteral("history-runs.txt"), QString::fromUtf8(history.out));

        // A path prefix and a window of one run.
        history = run({ QStringLiteral("--history"), QStringLiteral("--db"), store, QStringLiteral("--last"),
                        QStringLiteral("1"), QStringLiteral("nightly/suite/a") });
        QCOMPARE(history.status, 0);
        QCOMPARE(history.out, QByteArray("runs (oldest first): b2\nnightly/suite/a  F  1 fails  0 flips  new failure\n"));

        history = run({ QStringLiteral("--history"), QStringLiteral("--db"), store, QStringLiteral("--to"),
                        QStringLiteral("json") });
        QCOMPARE(history.status, 0);
        const QJsonObject json = QJsonDocument::fromJson(history.out).object();
        QCOMPARE(json.value(QStringLiteral("runs")).toArray().size(), 2);
        QCOMPARE(json.value(QStringLiteral("runs")).toArray().at(1).toObject().value(QStringLiteral("id")).toInteger(),
                 newer);
        const QJsonObject first = json.value(QStringLiteral("tests")).toArray().at(0).toObject();
        QCOMPARE(first.value(QStringLiteral("path")).toString(), QStringLiteral("nightly/suite/a"));
        QCOMPARE(first.value(QStringLiteral("state")).toString(), QStringLiteral("new failure"));
        QCOMPARE(first.value(QStringLiteral("verdicts")).toArray(), QJsonArray({ QStringLiteral("P"), QStringLiteral("F") }));

        history = run({ QStringLiteral("--history"), QStringLiteral("--db"), store, QStringLiteral("--to"),
                        QStringLiteral("markdown") });
        QCOMPARE(history.status, 0);
        QVERIFY2(history.out.startsWith("| test | b1 | b2 | fails | flips | state |\n| --- | :-: | :-: |"), history.out);
        QVERIFY2(history.out.contains("| `nightly/suite/a` | P | F | 1 | 1 | new failure |\n"), history.out);

        // The stored runs compare as the files do.
        const XrdviewRun compared = run({ QStringLiteral("--compare-runs"), QStringLiteral("--db"), store,
                                          QString::number(older), QString::number(newer) });
        QCOMPARE(compared.status, 1);
        KORVAT_VERIFY_GOLDEN(QStringLiteral("compare-runs.txt"), QString::fromUtf8(compared.out));
        QCOMPARE(run({ QStringLiteral("--compare-runs"), QStringLiteral("--db"), store, QString::number(newer),
                       QString::number(newer) })
                     .status,
                 0);
        const XrdviewRun unknown = run({ QStringLiteral("--compare-runs"), QStringLiteral("--db"), store,
                                         QString::number(older), QStringLiteral("999") });
        QCOMPARE(unknown.status, 2);
        QVERIFY2(unknown.errText().contains(QStringLiteral("no run 999")), qPrintable(unknown.describe()));
    }

    // Where the store is when --db is not given: KORVAT_DB, else the user's data folder.
    void storeAddress()
    {
        const QString home = m_harness.filePath(QStringLiteral("data-home"));
        const QStringList env{ QStringLiteral("XDG_DATA_HOME=") + home };
        XrdviewRun recorded = run({ QStringLiteral("--record"), data("allpassed.xrd") }, env);
        QCOMPARE(recorded.status, 0);
        QVERIFY(QFile::exists(home + QStringLiteral("/korvat/history.sqlite")));

        const QString fromEnv = m_harness.filePath(QStringLiteral("from-env.sqlite"));
        const QString fromOption = m_harness.filePath(QStringLiteral("from-option.sqlite"));
        recorded = runXrdview({ QStringLiteral("--record"), data("allpassed.xrd") }, m_harness.filePath(QStringLiteral("config")),
                              QString(), env + QStringList{ QStringLiteral("KORVAT_DB=sqlite:") + fromEnv });
        QCOMPARE(recorded.status, 0);
        QVERIFY(QFile::exists(fromEnv));
        recorded = runXrdview({ QStringLiteral("--history"), QStringLiteral("--db"), QStringLiteral("sqlite:") + fromOption },
                              m_harness.filePath(QStringLiteral("config")), QString(),
                              env + QStringList{ QStringLiteral("KORVAT_DB=sqlite:") + fromEnv });
        QCOMPARE(recorded.status, 0);
        QCOMPARE(recorded.out, QByteArray("runs (oldest first): \n"));
        QVERIFY(QFile::exists(fromOption));
    }

    // Wrong arguments and unusable stores: status 2, a message, nothing changed.
    void refused_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString run = data("run-old.xrd");
        QTest::newRow("no window") << QStringList{ "--history", "--last", "0" } << "--last needs a positive number";
        QTest::newRow("one run id") << QStringList{ "--compare-runs", "1" } << "--compare-runs needs two run ids";
        QTest::newRow("run id not a number") << QStringList{ "--compare-runs", "1", "b2" } << "--compare-runs needs two run ids";
        QTest::newRow("label without record") << QStringList{ "--history", "--label", "x" } << "--label goes with --record";
        QTest::newRow("db without a history mode") << QStringList{ "--summary", "--db", "sqlite:x", run } << "--db goes with";
        QTest::newRow("unknown form") << QStringList{ "--history", "--to", "xml" } << "--to needs text, markdown or json";
        QTest::newRow("record without file") << QStringList{ "--record" } << "no report file given";
        QTest::newRow("two prefixes") << QStringList{ "--history", "a", "b" } << "one path prefix at most";
        QTest::newRow("unreadable report") << QStringList{ "--record", "/nonexistent/run.xrd" } << "run.xrd";
        QTest::newRow("password in the address")
            << QStringList{ "--history", "--db", "postgresql://u:secret@localhost/db" } << "password";
    }
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const XrdviewRun refused = run(args, { QStringLiteral("XDG_DATA_HOME=") + m_harness.filePath(QStringLiteral("nohome")) });
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.errText().contains(message), qPrintable(refused.describe()));
        QVERIFY(refused.out.isEmpty());
        QVERIFY(!refused.errText().contains(QStringLiteral("secret")));
    }

    // A damaged SQLite file is reported and left byte for byte as it was.
    void damagedStore_data()
    {
        QTest::addColumn<QStringList>("mode");
        QTest::newRow("record") << QStringList{ "--record", data("run-old.xrd") };
        QTest::newRow("history") << QStringList{ "--history" };
        QTest::newRow("compare runs") << QStringList{ "--compare-runs", "1", "2" };
    }
    void damagedStore()
    {
        QFETCH(QStringList, mode);
        const QString file = m_harness.filePath(QStringLiteral("damaged.sqlite"));
        QVERIFY(TestFiles::writeFile(file, QByteArray("SQLite format 3").append('\0').append(QByteArray(4080, '\x5a'))));
        const QByteArray before = TestFiles::readBytes(file);
        const XrdviewRun refused = run(mode + QStringList{ QStringLiteral("--db"), QStringLiteral("sqlite:") + file });
        QCOMPARE(refused.status, 2);
        QVERIFY2(refused.errText().contains(file), qPrintable(refused.describe()));
        QCOMPARE(TestFiles::readBytes(file), before);
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
    }
};

QTEST_GUILESS_MAIN(tst_XrdHistoryCli)
#include "tst_xrdhistorycli.moc"
