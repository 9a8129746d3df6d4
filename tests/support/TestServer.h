#pragma once

// The test server stopped for a while, as an office's server is when it
// updates or reboots, through the project's own script functions
// (scripts/firebird-server.sh; root, as scripts/test-server.sh runs the
// tests). Started again at the latest when the outage ends.
class ServerOutage {
public:
    ServerOutage(); // stops the server; fails the test when it cannot
    ~ServerOutage();
    ServerOutage(const ServerOutage&) = delete;
    ServerOutage& operator=(const ServerOutage&) = delete;

    // Starts the server again and waits until it takes connections.
    void End();

private:
    bool m_over = false;
};
