/*
 * Tests the tag store against a fresh program database: tags saved on timesheet and expense rows,
 * tag names matched in any letter case, and tags renamed, merged or deleted across every row. Each
 * test builds its own ProgramFixture and then calls addTaggedRows, so every case, and every data
 * row, starts from the same three tags. Results are read back through tagsOfEachRow and
 * TagStore::All, joined into one text with TagNames::Join, so a whole state compares as plain
 * strings.
 */
#include "base/TagNames.h"
#include "data/TagStore.h"
#include "dataset/DatabaseError.h"
#include "support/ProgramFixture.h"
#include "support/TestSql.h"

#include <QTest>

namespace {

void addTimesheet(const QString& key) {
    // Only the key changes from row to row; the key is bound as a parameter.
    TestSql::exec(QStringLiteral("INSERT INTO TIMESHEET (TS_PK, TS_PR) VALUES (?, '{P}')"), {key});
}

void addExpense(const QString& key) {
    TestSql::exec(QStringLiteral("INSERT INTO EXPENSES (EX_PK, EX_PR) VALUES (?, '{P}')"), {key});
}

// Timesheets T1 (design, urgent), T2 (design) and T3 (none); expense E1 (travel, urgent).
void addTaggedRows() {
    for (const char* key : {"T1", "T2", "T3"})
        addTimesheet(QLatin1String(key));
    addExpense(QStringLiteral("E1"));
    // T1 and E1 share "urgent", so a change to that tag must reach both kinds of row.
    TagStore::Set(TaggedRows::Timesheets, QStringLiteral("T1"),
                  {QStringLiteral("design"), QStringLiteral("urgent")});
    TagStore::Set(TaggedRows::Timesheets, QStringLiteral("T2"), {QStringLiteral("design")});
    TagStore::Set(TaggedRows::Expenses, QStringLiteral("E1"),
                  {QStringLiteral("travel"), QStringLiteral("urgent")});
}

// The order is fixed as T1, T2, T3, E1, so tests compare by position. A row with no tags gives
// just its key and a colon, as in "T3:".
QStringList tagsOfEachRow() {
    QStringList rows;
    for (const char* key : {"T1", "T2", "T3"})
        rows << QLatin1String(key) + QLatin1Char(':') +
                    TagNames::Join(TagStore::Of(TaggedRows::Timesheets, QLatin1String(key)));
    rows << QStringLiteral("E1:") +
                TagNames::Join(TagStore::Of(TaggedRows::Expenses, QStringLiteral("E1")));
    return rows;
}

} // namespace

class TestTagStore : public QObject {
    Q_OBJECT

private slots:
    // The first match of a typed name keeps that spelling: "Ops, ops,, OPS" saves "Ops", and the
    // empty part between the commas is dropped. An existing tag keeps its own spelling: typed
    // "DESIGN" saves "design". The list of all tags sorts without regard to case, and "Écoute"
    // sorts after "urgent".
    void typedTagsMeetTheExistingOnesInAnyCase_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("saved");
        QTest::addColumn<QString>("all");
        QTest::newRow("existing in another case") << "DESIGN"
                                                  << "design"
                                                  << "design, travel, urgent";
        QTest::newRow("new and existing") << " Review ,urgent"
                                          << "Review, urgent"
                                          << "design, Review, travel, urgent";
        QTest::newRow("twice in one text") << "Ops, ops,, OPS"
                                           << "Ops"
                                           << "design, Ops, travel, urgent";
        QTest::newRow("accents") << "Écoute, ÉCOUTE"
                                 << "Écoute"
                                 << "design, travel, urgent, Écoute";
        QTest::newRow("none") << ""
                              << ""
                              << "design, travel, urgent";
    }

    void typedTagsMeetTheExistingOnesInAnyCase() {
        QFETCH(QString, typed);
        QFETCH(QString, saved);
        QFETCH(QString, all);
        // A fresh fixture for each data row, so the rows of the table do not see each other's
        // tags.
        ProgramFixture fixture;
        addTaggedRows();
        TagStore::Set(TaggedRows::Timesheets, QStringLiteral("T1"), TagNames::Split(typed));
        QCOMPARE(TagNames::Join(TagStore::Of(TaggedRows::Timesheets, QStringLiteral("T1"))), saved);
        // Replacing T1's tags leaves "urgent" in the list, because E1 still holds it.
        QCOMPARE(TagNames::Join(TagStore::All()), all);
        // The other rows keep theirs.
        QCOMPARE(tagsOfEachRow().mid(1), (QStringList{"T2:design", "T3:", "E1:travel, urgent"}));
    }

    // Names are matched in any case: "Urgent" deletes "urgent", and "DESIGN" renamed to "Design"
    // respells design on every row that holds it.
    void aTagIsRenamedMergedOrDeletedOnEveryRow_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("all");
        QTest::newRow("rename") << "rename"
                                << "urgent"
                                << "Soon"
                                << QStringList{"T1:design, Soon", "T2:design",
                                               "T3:", "E1:Soon, travel"}
                                << "design, Soon, travel";
        QTest::newRow("rename in another case")
            << "rename"
            << "DESIGN"
            << "Design" << QStringList{"T1:Design, urgent", "T2:Design", "T3:", "E1:travel, urgent"}
            << "Design, travel, urgent";
        // T1 holds both: it keeps one link.
        QTest::newRow("merge") << "merge"
                               << "urgent"
                               << "design"
                               << QStringList{"T1:design", "T2:design", "T3:", "E1:design, travel"}
                               << "design, travel";
        QTest::newRow("delete") << "delete"
                                << "Urgent"
                                << "" << QStringList{"T1:design", "T2:design", "T3:", "E1:travel"}
                                << "design, travel";
    }

    void aTagIsRenamedMergedOrDeletedOnEveryRow() {
        QFETCH(QString, change);
        QFETCH(QString, name);
        QFETCH(QString, other);
        QFETCH(QStringList, rows);
        QFETCH(QString, all);
        ProgramFixture fixture;
        addTaggedRows();
        // Any change text other than "rename" or "merge" deletes the tag, which is why the delete
        // rows pass an empty other name.
        if (change == QLatin1String("rename"))
            TagStore::Rename(name, other);
        else if (change == QLatin1String("merge"))
            TagStore::Merge(name, other);
        else
            TagStore::Delete(name);
        QCOMPARE(tagsOfEachRow(), rows);
        QCOMPARE(TagNames::Join(TagStore::All()), all);
    }

    // Two tags of one name in any case would split the rows between them.
    void aRenameToAnotherTagsNameIsRefused_data() {
        // The refusal column is a piece of the error message, not the whole text.
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("another tag") << "TRAVEL"
                                     << "merge the two tags";
        QTest::newRow("empty") << "  "
                               << "needs a name";
        QTest::newRow("comma") << "a,b"
                               << "without commas";
        // 51 characters, one more than the 50 the message names.
        QTest::newRow("too long") << QString(51, QLatin1Char('x')) << "longer than 50";
    }

    void aRenameToAnotherTagsNameIsRefused() {
        QFETCH(QString, newName);
        QFETCH(QString, refusal);
        ProgramFixture fixture;
        addTaggedRows();
        try {
            TagStore::Rename(QStringLiteral("urgent"), newName);
            // Reached only if Rename returned without throwing.
            QFAIL("renamed");
        } catch (const EDatabaseError& e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        // After every refusal all three tags are still there under their old names.
        QCOMPARE(TagNames::Join(TagStore::All()), QStringLiteral("design, travel, urgent"));
    }

    // The links go with the row they tag, whoever deletes it.
    void deletingARowDeletesItsLinks() {
        ProgramFixture fixture;
        addTaggedRows();
        // The rows are deleted with plain SQL, not through TagStore, so the removal of the links
        // has to come from the database itself.
        TestSql::exec(QStringLiteral("DELETE FROM TIMESHEET WHERE TS_PK = 'T1'"));
        TestSql::exec(QStringLiteral("DELETE FROM EXPENSES WHERE EX_PK = 'E1'"));
        // T1 held two links, design and urgent; only T2's single link is left.
        QCOMPARE(TestSql::column(QStringLiteral("SELECT TT_TS FROM TIMESHEETTAG")),
                 QStringList{QStringLiteral("T2")});
        QCOMPARE(TestSql::value(QStringLiteral("SELECT COUNT(*) FROM EXPENSETAG")).toInt(), 0);
        // All three tags remain even though travel and urgent now tag no row: deleting rows
        // removes links, not tags.
        QCOMPARE(TagStore::All().size(), 3);
    }
};

QTEST_GUILESS_MAIN(TestTagStore)
#include "tst_tagstore.moc"
