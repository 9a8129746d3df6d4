#include "timer/AwaySettings.h"

#include "platform/IniFile.h"
#include "platform/RunFolders.h"

namespace {
const QString Section = QStringLiteral("AwayTime");
const QString EnabledName = QStringLiteral("Enabled");
const QString IdleMinutesName = QStringLiteral("IdleMinutes");
} // namespace

QString AwaySettings::FileName() {
    return SettingsFolder() + QStringLiteral("awaytime.ini");
}

AwaySettings AwaySettings::Load() {
    AwaySettings settings;
    const IniFile file(FileName());
    if (const std::optional<QString> enabled = file.Value(Section, EnabledName);
        enabled == QLatin1String("0") || enabled == QLatin1String("1"))
        settings.enabled = *enabled == QLatin1String("1");
    if (const std::optional<QString> minutes = file.Value(Section, IdleMinutesName)) {
        bool ok = false;
        const int value = minutes->toInt(&ok);
        if (ok && value >= MinIdleMinutes && value <= MaxIdleMinutes)
            settings.idleMinutes = value;
    }
    return settings;
}

bool AwaySettings::Save(QString& error) const {
    IniFile file(FileName());
    file.SetValue(Section, EnabledName, enabled ? QStringLiteral("1") : QStringLiteral("0"));
    file.SetValue(Section, IdleMinutesName, QString::number(idleMinutes));
    return file.Save(error);
}
