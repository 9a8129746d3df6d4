#include "support/ListPageFixture.h"

#include "base/SharedHelpers.h"
#include "platform/Clock.h"

#include <QLocale>

ListPageFixture::Settings::Settings(const QDateTime& now) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    BuildFormatTexts();
    if (now.isValid())
        Clock::setFixed(now);
    TimerActive = false;
}

ListPageFixture::Settings::~Settings() {
    Clock::useSystemTime();
    QLocale::setDefault(QLocale::c());
    BuildFormatTexts();
}

ListPageFixture::ListPageFixture(const QDateTime& now) : m_settings(now) {}
