// A loopback HTTP server for the end-to-end scripts: serves the files of one folder on 127.0.0.1 at a
// free port, writes the port to PORT_FILE once it listens, logs each request path to LOG_FILE, and
// stops after SECONDS or when PORT_FILE is removed. Usage: serve_folder FOLDER PORT_FILE LOG_FILE SECONDS
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: serve_folder FOLDER PORT_FILE LOG_FILE SECONDS\n";
        return 2;
    }
    const std::filesystem::path portFile = argv[2];
    const std::string logFile = argv[3];
    const int seconds = std::stoi(argv[4]);
    httplib::Server server;
    std::mutex mutex;
    if (!server.set_mount_point("/", argv[1])) {
        std::cerr << "serve_folder: no folder " << argv[1] << "\n";
        return 2;
    }
    server.set_logger([&](const httplib::Request& request, const httplib::Response&) {
        std::lock_guard lock(mutex);
        std::ofstream(logFile, std::ios::app) << request.path << "\n";
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    if (port <= 0) return 1;
    std::thread listener([&] { server.listen_after_bind(); });
    {
        std::ofstream(portFile.string() + ".tmp") << port << "\n";
        std::filesystem::rename(portFile.string() + ".tmp", portFile);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline && std::filesystem::exists(portFile)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    server.stop();
    listener.join();
    return 0;
}
