#pragma once

#include <QByteArray>
#include <QObject>

class TMainForm;

// The running program's answers on its command channel: a command line is
// carried out here, on the program's own data and timer page, as the window
// would do it; a request to show brings the window up. A program started
// hidden for a command ends once a timer command leaves it without a run,
// unless its window was opened meanwhile.
class ProgramRequests : public QObject {
    Q_OBJECT

public:
    ProgramRequests(TMainForm& form, bool startedHidden);

    QByteArray Answer(const QByteArray& request);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QByteArray Carry(const QStringList& words, const QString& folder);
    void ShowWindow();
    void EndWhenIdle();

    TMainForm& m_form;
    bool m_endWhenIdle;
    bool m_timerCommanded = false; // a timer command came: its run may end by itself too
    bool m_busy = false;
};
