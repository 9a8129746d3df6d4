#pragma once

#include <QString>

// What the choice of the program's folders depends on. OfSystem reads it from
// the running program and its environment; a test fills it in by hand.
struct FolderFacts {
    QString programFolder; // the executable's, with its trailing "/"
    bool programFolderWritable = true;
    // <prefix>/share/quorvane/ beside the executable's <prefix>/bin/, as a
    // package installs it; empty when there is none.
    QString installedShare;
    QString home;
    QString configHome; // XDG_CONFIG_HOME as set, empty when unset
    QString dataHome;   // XDG_DATA_HOME as set, empty when unset

    static FolderFacts OfSystem(const QString& programFolder);
};

// Where the program keeps what; every folder ends in "/".
struct ProgramFolders {
    // Everything in the program folder, as in a build or a copy on a stick.
    bool portable = true;
    QString program;  // the executable (and a gbak of its own)
    QString settings; // options, window placement, grid layouts, away time
    QString data;     // database/, backup/, the recovery file, webupdate/, own report files
    QString shared;   // the report files and the manual that come with the program

    // A writable program folder that is not a package's keeps everything, as it
    // always has; otherwise the person's XDG folders hold their own files.
    static ProgramFolders Choose(const FolderFacts& facts);
};
