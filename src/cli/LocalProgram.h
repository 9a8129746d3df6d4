#pragma once

#include <QString>

// The program-wide options and data module for a command carried out with no
// program running, made as the window's start makes them (format texts,
// options, database opened and brought up to date) and released again. The
// data files are closed without the window's notice.
class LocalProgram {
public:
    LocalProgram();
    ~LocalProgram();
    LocalProgram(const LocalProgram&) = delete;
    LocalProgram& operator=(const LocalProgram&) = delete;

    // Why the database could not be opened; empty when it was.
    QString Failure() const { return m_failure; }

private:
    QString m_failure;
};
