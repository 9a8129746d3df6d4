#pragma once

#include "platform/IdleSource.h"

struct _XDisplay;

// The idle time the X server keeps for its screen saver (the MIT-SCREEN-SAVER
// extension), read on a connection of its own.
class X11IdleSource : public IdleSource {
public:
    // Null when the display cannot be opened or lacks the extension.
    static std::unique_ptr<X11IdleSource> Open();
    ~X11IdleSource() override;
    X11IdleSource(const X11IdleSource&) = delete;
    X11IdleSource& operator=(const X11IdleSource&) = delete;

    std::optional<qint64> idleMSecs() override;
    QString name() const override;

private:
    explicit X11IdleSource(_XDisplay* display);

    _XDisplay* m_display;
};
