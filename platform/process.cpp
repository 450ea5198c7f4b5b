// Programs and memory: Exec without a shell on the parent's screen, Halt, MaxAvail.
#include "platform/process.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/platform.h"
#include "platform/remote.h"

extern char** environ;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "C:\DOS\KAVRIN.EXE" -> "kavrin": the last part of a DOS or Unix path, without extension.
std::string ProgramBaseName(const std::string& path) {
    std::string base = path;
    size_t cut = base.find_last_of("\\/:");
    if (cut != std::string::npos) base = base.substr(cut + 1);
    size_t dot = base.rfind('.');
    if (dot != std::string::npos && dot > 0) base = base.substr(0, dot);
    return Lower(base);
}

bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

std::vector<std::string> Words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

std::string ExecutableFolder() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

bool IsExecutableFile(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Records the Exec calls of a headless run in TESSMAR_OUT/exec.log (tests look at it): a line
// "exec PATH | COMMANDLINE -> PROGRAM" at the start (PROGRAM "(none)" when nothing was started)
// and "exit PROGRAM STATUS" when it ended.
void LogExec(const std::string& line) {
    const char* out = std::getenv("TESSMAR_OUT");
    if (!std::getenv("TESSMAR_SCRIPT") || !out || !*out) return;
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    std::ofstream log(std::string(out) + "/exec.log", std::ios::app);
    log << line << '\n';
}

}  // namespace

std::string ResolveExecTarget(const std::string& path, const std::string& commandLine, std::vector<std::string>& args) {
    args.clear();
    std::string name = ProgramBaseName(path);
    std::vector<std::string> words = Words(commandLine);
    if (name == "command") {
        // The command interpreter only ever runs "/C PROGRAM [ARGS]" here: the program is started
        // directly, and nothing of the command line reaches a shell.
        if (words.size() < 2 || Lower(words[0]) != "/c") return "";
        name = ProgramBaseName(words[1]);
        words.erase(words.begin(), words.begin() + 2);
    }
    if (!PlainName(name)) return "";
    args = words;
    std::string folder = ExecutableFolder();
    // Beside this program, or in the build tree's apps/<name>/<name>.
    for (const std::string& candidate : {folder + "/" + name, folder + "/../" + name + "/" + name})
        if (IsExecutableFile(candidate)) return candidate;
    return "";
}

int Exec(const std::string& path, const std::string& commandLine) {
    std::vector<std::string> args;
    std::string program = ResolveExecTarget(path, commandLine, args);
    std::string shortName = program.substr(program.rfind('/') + 1);
    LogExec("exec " + path + " | " + commandLine + " -> " + (program.empty() ? "(none)" : shortName));
    if (program.empty()) return -1;
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0) return -1;

    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, kFrontEndFdVariable, std::strlen(kFrontEndFdVariable)) != 0 ||
            (*e)[std::strlen(kFrontEndFdVariable)] != '=')
            env.emplace_back(*e);
    env.push_back(std::string(kFrontEndFdVariable) + "=" + std::to_string(sv[1]));
    std::vector<char*> envp;
    for (auto& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore{program};
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        close(sv[0]);
        close(sv[1]);
        return -1;
    }
    if (pid == 0) {
        fcntl(sv[1], F_SETFD, 0);  // the child keeps its end across exec
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    close(sv[1]);
    bool quit = ServeChild(sv[0]);
    close(sv[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    LogExec("exit " + shortName + " " + std::to_string(code));
    if (quit) Halt(0);
    return code;
}

void Halt(int code) {
    ShutdownPlatform();
    std::exit(code);
}

long MaxAvail() {
    // A fixed figure, well above what the programs ask for; TESSMAR_LOW_MEMORY=1 makes it too
    // small for them (tests of the message).
    const char* low = std::getenv("TESSMAR_LOW_MEMORY");
    if (low && std::strcmp(low, "1") == 0) return 3000;
    return 655360;
}
