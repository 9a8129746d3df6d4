#pragma once

#include <QWidget>

class QLCDNumber;

// The small always-on-top window that shows the running time in LED digits while
// the program is minimised. Its close box only hides it.
class TLedTimerForm : public QWidget {
    Q_OBJECT

public:
    explicit TLedTimerForm(QWidget* parent = nullptr);

    void SetText(const QString& text);
    QString Text() const { return m_text; }

    QLCDNumber* const LMDLEDLabel1;

protected:
    void moveEvent(QMoveEvent* event) override;

private:
    void FormCreate();

    QString m_text;
};
