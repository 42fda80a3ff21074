/*
 * Collects the realtime entries of the build settings into one struct.
 */
#include "realtime/game/realtime_settings.h"

#include "framework/build_settings.h"

RealtimeSettings RealtimeSettings::Read() {
    // Designated initialisers must follow the order in which the struct declares its members. Each
    // call reads the settings anew.
    return {
        .rpcEndpoint = BuildSettings::Text("realtime.rpcEndpoint"),
        .defaultIp = BuildSettings::Text("realtime.defaultIp"),
        .testHost = BuildSettings::Text("realtime.testHost"),
        .socketTestPort = BuildSettings::Number("realtime.socketTestPort"),
        .tcpTestPort = BuildSettings::Number("realtime.tcpTestPort"),
        .consolePort = BuildSettings::Number("realtime.consolePort"),
        .rankListUrl = BuildSettings::Text("realtime.rankListUrl"),
    };
}
