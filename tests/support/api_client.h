#pragma once

#include <filesystem>
#include <map>
#include <string>

/// Talks to a game server over HTTP as the game does, with none of the game's code. Paths are those below "/api".
class ApiClient {
public:
    using Headers = std::map<std::string, std::string>;
    struct Reply {
        int status = 0;  ///< 0 when there was no reply.
        std::string body;
    };

    /// Signs with the salt in the settings of `assets`.
    ApiClient(int port, const std::filesystem::path& assets);

    Reply Get(const std::string& path) const;
    Reply Post(const std::string& path, const std::string& body) const { return Post(path, body, Sign(body)); }
    Reply Post(const std::string& path, const std::string& body, const Headers& headers) const;
    Headers Sign(const std::string& body) const;

private:
    int port;
    std::string salt;
};

/// The folder of the running program, which also holds the other programs and the link to assets/.
std::filesystem::path ProgramFolder();
