#pragma once

#include <QString>

#include <memory>
#include <optional>

// How long the desktop has seen no keyboard or mouse input.
class IdleSource {
public:
    virtual ~IdleSource() = default;

    // Empty when the desktop does not tell.
    virtual std::optional<qint64> idleMSecs() = 0;
    // Where the idle time is read, for the options; empty when nowhere.
    virtual QString name() const = 0;
};

// The desktop's idle source, found on first use: one that never answers when
// the desktop offers none.
IdleSource& DesktopIdle();
// Puts `source` in its place (tests script their own); null finds the desktop's again.
void SetDesktopIdle(std::unique_ptr<IdleSource> source);
