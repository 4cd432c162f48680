#pragma once

// Small topology trees that many tests start from: workstations by name and
// subsystems that hold them.

#include <orvex/SubSystem.h>
#include <orvex/WorkStation.h>

#include <QString>

#include <initializer_list>

namespace topology {

// A workstation with `name`; isDeviceServer is set only when `deviceServer`.
inline orvex::WorkStation workStation(const QString& name, bool deviceServer = false)
{
    orvex::WorkStation station;
    station.Setname(name);
    if (deviceServer)
        station.SetisDeviceServer(true);
    return station;
}

// A subsystem holding `stations` in order; named only when `name` is not null.
inline orvex::SubSystem subSystem(const QString& name, std::initializer_list<orvex::WorkStation> stations)
{
    orvex::SubSystem subsystem;
    if (!name.isNull())
        subsystem.Setname(name);
    for (const orvex::WorkStation& station : stations)
        subsystem.AppendWorkStation(station);
    return subsystem;
}

} // namespace topology
