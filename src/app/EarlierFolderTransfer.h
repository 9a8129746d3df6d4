#pragma once

#include <QString>
#include <QStringList>

// Brings a program folder the person ran before into an installed program's
// own folders: its options, window places, list layouts and away settings,
// and a run its timer kept against a crash. Its database is moved into the
// data folder (the file left behind renamed, so that the old program cannot
// open a stale copy unasked) or used where it is. A database the options name
// outside that folder stays where it is either way; earlier backups stay in
// their folder. Nothing is lost: the earlier folder keeps its files but the
// recovery file, which has one place only, so that no run is written twice.
class EarlierFolderTransfer {
public:
    explicit EarlierFolderTransfer(const QString& earlierFolder);

    // The earlier folder's database file, as its program opens it.
    QString Database() const { return m_database; }
    // Whether moving would copy the file: false when the options name a folder
    // outside the program folder.
    bool DatabaseMoves() const;

    enum class Mode { Move, KeepThere };
    // False with the reason when a step failed; the installed program's folders
    // are then left without options, so that the next start asks again.
    bool Apply(Mode mode, QString& error) const;

    // Appended to the earlier database file's name when it was moved.
    static QString MovedSuffix();

private:
    bool copySettings(QString& error) const;
    bool keepDatabaseThere() const;
    bool moveDatabase(QString& error) const;
    bool moveRecoveryFile(QString& error) const;

    QString m_earlier;
    QString m_database;
};
