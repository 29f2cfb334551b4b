// The real program and the display: an X server that goes while the program
// runs, the desktop's session manager asking it to save, Ctrl+C under
// scripts/run.sh, no display at all, and the options it answers without one.
#include <gtest/gtest.h>

#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "os/posix/hive.h"
#include "res/file_page.h"
#include "support/child.h"
#include "support/fake_log.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"
#include "support/wait.h"

namespace fs = std::filesystem;

namespace {

using namespace res::file_page;

// A value of the settings file under config, without its NUL; nothing when
// the file or the value is missing.
std::optional<std::string> Saved(const std::string& config, const char* name) {
    const auto hive = os::hive::Parse(test::ReadFile(config + "/cvfrontend/registry.reg"));
    // Each look-up runs only when the one before it found something, so a missing file, key or
    // value all arrive at the one test below as a null pointer.
    const os::hive::Key* key = hive ? hive->FindKey("HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend") : nullptr;
    const os::hive::Value* value = key ? os::hive::Hive::FindValue(*key, name) : nullptr;
    // Data of no bytes has no NUL to take off, and size() - 1 would wrap round.
    if (!value || value->data.empty())
        return std::nullopt;
    // An empty text is saved as its NUL alone and comes back as "", which still has a value. Tests
    // that ask only has_value() rely on that difference from a missing one.
    return value->data.substr(0, value->data.size() - 1);
}

// The waits here do not ask for stopped children, so a status is either an exit or a signal.
std::string Describe(int status) {
    return WIFSIGNALED(status) ? "killed by signal " + std::to_string(WTERMSIG(status))
                               : "exit status " + std::to_string(WEXITSTATUS(status));
}

// ---------------------------------------------------------------------------
// The X server goes while the program runs.

enum class When { Idle, OverAMessageBox, WhileTheEngineRuns };

// Also used as the suffix of the test's name, so each result must be unique and made of letters,
// digits or underscores.
std::string Name(When when) {
    return when == When::Idle ? "Idle" : when == When::OverAMessageBox ? "OverAMessageBox" : "WhileTheEngineRuns";
}
void PrintTo(When when, std::ostream* os) { *os << Name(when); }

class LostDisplay : public ::testing::TestWithParam<When> {};

// Brings the dialog into one of three states, waits for proof that it is there, and then ends the
// X server. In each state the program must exit with 0, save the typed path and say on stderr why
// it ended.
TEST_P(LostDisplay, EndsAsASessionEndsWithWhatWasTypedSaved) {
    // A server of this test's own: it is ended on purpose halfway through, which would break
    // anything else that shared it.
    test::VirtualDisplay server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not come up";
    test::TempDir config("lost-config"), dir("lost");
    const std::string engine = dir / "engine", log = dir / "fake.log", release = dir / "release engine",
                      done = dir / "engine done", errors = dir / "stderr", typedIwad = dir / "typed by hand.wad";
    fs::copy_file(CVF_FAKEPROG, engine);
    std::vector<std::string> script = {"--type", std::to_string(IDC_IWAD_PATH), typedIwad};
    if (GetParam() == When::OverAMessageBox)
        script.insert(script.end(), {"--leave-boxes", "--launch-async"}); // no engine: a warning comes up
    // The same launch as above, but with an engine typed in first, so that it starts instead of
    // bringing up the warning.
    if (GetParam() == When::WhileTheEngineRuns)
        script.insert(script.end(), {"--type", std::to_string(IDC_EXE_NAME), engine, "--launch-async"});
    test::Child probe(CVF_DIALOG_PROBE, script,
                      {{"DISPLAY", server.Name()},
                       {"QT_QPA_PLATFORM", "xcb"},
                       {"XDG_CONFIG_HOME", config.path()},
                       {"CVF_FAKE_LOG", log},
                       {"CVF_FAKE_HOLD", release},
                       {"CVF_FAKE_DONE", done}},
                      false, errors);
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(probe.WaitFor("ready")) << "the probe never came up: " << test::ReadFile(errors);
    // Reading this line proves that the box is up. If the server ended before that, the case would
    // test the idle window a second time.
    if (GetParam() == When::OverAMessageBox) {
        ASSERT_EQ(probe.ReadLine(), "message You must provide the name of an executable to launch!");
    }
    if (GetParam() == When::WhileTheEngineRuns) {
        // An entry in the fake engine's log shows that it is running; the release file does not
        // exist yet.
        ASSERT_TRUE(test::WaitUntil([&] { return !test::ReadFakeLog(log).empty(); }, 20000)) << "no engine started";
    }

    ASSERT_TRUE(server.End()) << "the X server did not end";
    const int status = probe.Wait();
    // Written only after the front end has ended, so the engine is not let go before then. It
    // comes before the checks on the status so that a failing one cannot keep it back.
    test::WriteFile(release, "");
    // WEXITSTATUS means something only when WIFEXITED holds, hence the order of the two.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << test::ReadFile(errors);
    EXPECT_EQ(Saved(config.path(), "IWADPath"), typedIwad) << "what was typed was lost";
    EXPECT_NE(test::ReadFile(errors).find("cvfrontend: the connection to the display was lost"), std::string::npos)
        << test::ReadFile(errors);
    if (GetParam() == When::WhileTheEngineRuns) {
        EXPECT_EQ(Saved(config.path(), "ExeName"), engine);
        // The engine must outlive the front end and still run to its own end, which it reports
        // through this file.
        EXPECT_TRUE(test::WaitUntil([&] { return fs::exists(done); }, 20000)) << "the engine never ended";
    }
}

INSTANTIATE_TEST_SUITE_P(Display, LostDisplay,
                         ::testing::Values(When::Idle, When::OverAMessageBox, When::WhileTheEngineRuns),
                         [](const auto& info) { return Name(info.param); });

// The released program itself, as a user meets it: its window up, then the
// X server gone.
TEST(LostDisplayProgram, EndsWithStatusZeroAndItsSettingsWritten) {
    test::VirtualDisplay server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not come up";
    test::TempDir config("lost-program-config"), dir("lost-program");
    const std::string settings = config / "cvfrontend/registry.reg", errors = dir / "stderr";
    // The real program gets no script, so the settings file is the sign that it is up. Blanking
    // WAYLAND_DISPLAY keeps it off a desktop that the tests may be run from.
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", server.Name()},
                         {"XDG_CONFIG_HOME", config.path()},
                         {"QT_QPA_PLATFORM", ""},
                         {"WAYLAND_DISPLAY", ""}},
                        false, errors);
    ASSERT_TRUE(program.Started());
    // A first run writes the settings key as the window comes up.
    ASSERT_TRUE(test::WaitUntil([&] { return fs::exists(settings); }, 20000)) << test::ReadFile(errors);
    // A mark that only the program's own save at its end removes.
    test::WriteFile(settings + ".new", "REGEDIT4\n; mark\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n");
    // A rename within one folder replaces the file in one step, so the program can never read it
    // half written.
    fs::rename(settings + ".new", settings);
    ASSERT_TRUE(server.End());
    const int status = program.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status) << "\n" << test::ReadFile(errors);
    EXPECT_EQ(test::ReadFile(settings).find("; mark"), std::string::npos) << "not saved at the end";
    // The marked file held the key but no values, so ExeName can be there only if the program
    // wrote the file afresh.
    EXPECT_TRUE(Saved(config.path(), "ExeName").has_value());
}

// ---------------------------------------------------------------------------
// The desktop's session manager (XSMP over ICE), as a desktop runs one: the
// program registers when it starts; before a logout the manager asks it to
// save, and waits until it says it has.

class SessionManager {
public:
    // Sets up in the order the parts need each other: protocol, listeners, address, wake pipe, and
    // last the thread that uses them all. A step that fails leaves its reason in m_error and
    // returns, and the destructor copes with whatever had been made by then.
    SessionManager() {
        // libICE's own handler for a connection that breaks (a client that
        // ends) would end this process.
        IceSetIOErrorHandler([](IceConn) {});
        char error[256] = "";
        if (!SmsInitialize("cvf-test", "1.0", &SessionManager::NewClient, this, &SessionManager::AnyHost, sizeof error,
                           error)) {
            m_error = std::string("SmsInitialize: ") + error;
            return;
        }
        int count = 0;
        if (!IceListenForConnections(&count, &m_listeners, sizeof error, error) || count == 0) {
            m_error = std::string("IceListenForConnections: ") + error;
            return;
        }
        // Set only when listening has succeeded, so the destructor frees the listeners only if
        // there are some.
        m_count = count;
        for (int i = 0; i < count; ++i)
            IceSetHostBasedAuthProc(m_listeners[i], &SessionManager::AnyHost);
        // The library allocates this text and the caller frees it, so it is copied into m_address
        // first.
        char* address = IceComposeNetworkIdList(count, m_listeners);
        m_address = address;
        std::free(address);
        // The loop polls the reading end from its first round, so the pipe must exist before the
        // thread starts.
        if (::pipe2(m_wake, O_CLOEXEC) != 0) {
            m_error = "pipe";
            return;
        }
        m_thread = std::thread([this] { Serve(); });
    }
    // The thread has to be gone before the connections and listeners are freed, because it uses
    // them without a lock. m_stop is set before the wake-up: the other way round, the loop could
    // swallow the byte, see no stop and sleep for good.
    ~SessionManager() {
        if (m_thread.joinable()) {
            m_stop = true;
            Wake();
            m_thread.join();
        }
        for (IceConn connection : m_connections)
            IceCloseConnection(connection);
        if (m_count > 0)
            IceFreeListenObjs(m_count, m_listeners);
        // Both ends are still -1 when the constructor gave up before the pipe was made.
        for (int fd : m_wake)
            if (fd >= 0)
                ::close(fd);
    }
    // The thread and libSM's callbacks hold this object's address, so it must stay where it was
    // built.
    SessionManager(const SessionManager&) = delete;
    SessionManager& operator=(const SessionManager&) = delete;

    // Empty when the set-up went through. It is written only in the constructor, before the thread
    // starts, so reading it needs no lock.
    const std::string& Error() const { return m_error; }
    // What SESSION_MANAGER names.
    const std::string& Address() const { return m_address; }
    // These three are polled from the test's thread while the manager's thread sets them, hence
    // the atomics behind them.
    bool Registered() const { return m_registered; }
    bool SaveDone() const { return m_saveDone; }
    bool SaveSucceeded() const { return m_saveSucceeded; }

    // A logout's first step: every client is asked to save (both its data
    // and its state, no interaction).
    void AskToSave() {
        // The flag goes up before the byte is written, so the round that the byte wakes is sure to
        // see it. The request itself is sent by the manager's thread.
        m_askToSave = true;
        Wake();
    }

private:
    // Says yes when ICE checks the client's host, both for the connection and for the protocol on
    // it, so the test needs no authentication data.
    static Bool AnyHost(char*) { return True; }

    // libSM calls this from within IceProcessMessages, on the manager's thread, when a client
    // opens the protocol. The mask must name each callback that is filled in below. Returning 1
    // accepts the client, and m_client then holds the latest one.
    static Status NewClient(SmsConn connection, SmPointer data, unsigned long* mask, SmsCallbacks* callbacks, char**) {
        auto* self = static_cast<SessionManager*>(data);
        std::memset(callbacks, 0, sizeof *callbacks);
        *mask = SmsRegisterClientProcMask | SmsInteractRequestProcMask | SmsInteractDoneProcMask |
                SmsSaveYourselfRequestProcMask | SmsSaveYourselfP2RequestProcMask | SmsSaveYourselfDoneProcMask |
                SmsCloseConnectionProcMask | SmsSetPropertiesProcMask | SmsDeletePropertiesProcMask |
                SmsGetPropertiesProcMask;
        // Each entry pairs a function with the pointer it gets back as its data argument; that is
        // how the static functions reach this object.
        callbacks->register_client = {&SessionManager::RegisterClient, self};
        // Permission to interact is given at once, as the client may not go on before it has the
        // answer.
        callbacks->interact_request = {[](SmsConn c, SmPointer, int) { SmsInteract(c); }, self};
        callbacks->interact_done = {[](SmsConn, SmPointer, Bool) {}, self};
        callbacks->save_yourself_request = {[](SmsConn, SmPointer, int, Bool, int, Bool, Bool) {}, self};
        // The second phase exists so that a client can wait for the others to finish; with one
        // client it may begin straight away.
        callbacks->save_yourself_phase2_request = {[](SmsConn c, SmPointer) { SmsSaveYourselfPhase2(c); }, self};
        // The result is stored before the done flag. The test waits for the flag and then reads
        // the result, so the reverse order could show it a stale false.
        callbacks->save_yourself_done = {[](SmsConn, SmPointer d, Bool success) {
                                             auto* me = static_cast<SessionManager*>(d);
                                             me->m_saveSucceeded = success;
                                             me->m_saveDone = true;
                                         },
                                         self};
        // m_client is cleared before SmsCleanUp frees what it points to, so a later request to
        // save finds no client. The ICE connection underneath is a separate object and stays in
        // m_connections.
        callbacks->close_connection = {[](SmsConn c, SmPointer d, int count, char** reasons) {
                                           SmFreeReasons(count, reasons);
                                           static_cast<SessionManager*>(d)->m_client = nullptr;
                                           SmsCleanUp(c);
                                       },
                                       self};
        // The callback owns both the properties and the array that holds them. Nothing here reads
        // them, so they are freed at once.
        callbacks->set_properties = {[](SmsConn, SmPointer, int count, SmProp** properties) {
                                         for (int i = 0; i < count; ++i)
                                             SmFreeProperty(properties[i]);
                                         std::free(properties);
                                     },
                                     self};
        callbacks->delete_properties = {[](SmsConn, SmPointer, int count, char** names) {
                                            for (int i = 0; i < count; ++i)
                                                std::free(names[i]);
                                            std::free(names);
                                        },
                                        self};
        // The client is owed a reply even though no properties are kept, so it gets an empty list.
        callbacks->get_properties = {[](SmsConn c, SmPointer) { SmsReturnProperties(c, 0, nullptr); }, self};
        self->m_client = connection;
        return 1;
    }

    // The reply with an ID completes the registration. An ID from an earlier session is ours to
    // free; it is not looked at, and the client gets a new one.
    static Status RegisterClient(SmsConn connection, SmPointer data, char* previousId) {
        auto* self = static_cast<SessionManager*>(data);
        std::free(previousId);
        char* id = SmsGenerateClientID(connection);
        // SmsGenerateClientID may return null, and the reply needs some text. Freeing the null
        // afterwards does no harm.
        char fallback[] = "1cvftest000000000000000000000000000001";
        SmsRegisterClientReply(connection, id ? id : fallback);
        std::free(id);
        self->m_registered = true;
        return 1;
    }

    void Wake() {
        const char byte = 1;
        // poll() waits without a time-out, so this byte is what makes the loop look at its flags.
        // The result is stored only to be ignored: what matters is that something is in the pipe.
        const ssize_t n = ::write(m_wake[1], &byte, 1);
        (void)n;
    }

    // The manager's own loop, in its thread: every ICE call happens here.
    void Serve() {
        while (!m_stop) {
            // Built anew each round because connections come and go. The order is fixed: the wake
            // pipe at index 0, the listeners from index 1, the connections after them.
            std::vector<pollfd> fds;
            fds.push_back({m_wake[0], POLLIN, 0});
            for (int i = 0; i < m_count; ++i)
                fds.push_back({IceGetListenConnectionNumber(m_listeners[i]), POLLIN, 0});
            for (IceConn connection : m_connections)
                fds.push_back({IceConnectionNumber(connection), POLLIN, 0});
            // A signal can interrupt the wait; the loop then simply starts over.
            if (::poll(fds.data(), fds.size(), -1) < 0)
                continue;
            // The byte must be read out, or poll() would return at once for ever. If more than 64
            // are waiting, the next round takes the rest.
            if (fds[0].revents) {
                char drain[64];
                const ssize_t n = ::read(m_wake[0], drain, sizeof drain);
                (void)n;
            }
            // exchange() takes the request and clears it in one step, so one request is sent once.
            // It runs before m_client is looked at, which means that a request made with no client
            // connected is dropped. The True tells the client that a shutdown is under way.
            if (m_askToSave.exchange(false) && m_client)
                SmsSaveYourself(m_client, SmSaveBoth, True, SmInteractStyleNone, False);
            for (int i = 0; i < m_count; ++i) {
                if (!fds[1 + i].revents)
                    continue;
                IceAcceptStatus status;
                if (IceConn connection = IceAcceptConnection(m_listeners[i], &status))
                    m_connections.push_back(connection);
            }
            std::vector<IceConn> open;
            for (std::size_t i = 0; i < m_connections.size(); ++i) {
                IceConn connection = m_connections[i];
                if (fds[1 + m_count + i].revents &&
                    IceProcessMessages(connection, nullptr, nullptr) == IceProcessMessagesIOError) {
                    // The other side has gone, so there is nobody to agree the shutdown with;
                    // without this the close could wait for an answer.
                    IceSetShutdownNegotiation(connection, False);
                    IceCloseConnection(connection);
                    continue;
                }
                open.push_back(connection);
            }
            m_connections = open;
        }
    }

    std::string m_error;
    std::string m_address;
    IceListenObj* m_listeners = nullptr;
    int m_count = 0;
    int m_wake[2] = {-1, -1};
    // This and m_client belong to the manager's thread while it runs; the destructor touches the
    // connections only after the join. Hence no lock and no atomic.
    std::vector<IceConn> m_connections;
    SmsConn m_client = nullptr;
    std::atomic<bool> m_registered{false}, m_saveDone{false}, m_saveSucceeded{false}, m_askToSave{false}, m_stop{false};
    std::thread m_thread;
};

TEST(SessionManagerRequest, SavesWhatWasTypedWhenAskedAndRunsOn) {
    test::VirtualDisplay server;
    ASSERT_FALSE(server.Name().empty()) << "Xvfb did not come up";
    // Made before the probe, because its address has to be in the probe's environment from the
    // start.
    SessionManager manager;
    ASSERT_EQ(manager.Error(), "");
    test::TempDir config("sm-config"), dir("sm");
    const std::string typedIwad = dir / "typed before the logout.wad", errors = dir / "stderr";
    test::Child probe(CVF_DIALOG_PROBE, {"--type", std::to_string(IDC_IWAD_PATH), typedIwad},
                      {{"DISPLAY", server.Name()},
                       {"QT_QPA_PLATFORM", "xcb"},
                       {"XDG_CONFIG_HOME", config.path()},
                       {"SESSION_MANAGER", manager.Address()}},
                      false, errors);
    ASSERT_TRUE(probe.Started());
    ASSERT_TRUE(probe.WaitFor("ready")) << "the probe never came up: " << test::ReadFile(errors);
    // The line "ready" says that the dialog is up, not that the session manager knows the program.
    // A request sent too early would find no client and be lost.
    ASSERT_TRUE(test::WaitUntil([&] { return manager.Registered(); }, 20000))
        << "the program never registered with the session manager";
    // Shows that typing alone saves nothing, so the value found after the request must come from
    // the request. A missing value also counts as different.
    EXPECT_NE(Saved(config.path(), "IWADPath"), typedIwad) << "saved before it was asked";

    manager.AskToSave();
    // No wait for the file is needed after this: the program is to answer only once its save is
    // complete.
    ASSERT_TRUE(test::WaitUntil([&] { return manager.SaveDone(); }, 20000)) << "the program never answered";
    EXPECT_TRUE(manager.SaveSucceeded());
    EXPECT_EQ(Saved(config.path(), "IWADPath"), typedIwad) << "not saved when the session manager asked";
    // The logout may yet be cancelled: the program is still there.
    EXPECT_EQ(::waitpid(probe.Pid(), nullptr, WNOHANG), 0) << "ended when asked only to save";

    // The program runs on after the save, so the test has to end it. Status 0 shows that it
    // handled the signal and left in order; the signal's default action would show as a kill.
    ASSERT_EQ(::kill(probe.Pid(), SIGTERM), 0);
    const int status = probe.Wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Describe(status);
}

// ---------------------------------------------------------------------------
// Ctrl+C in the terminal of scripts/run.sh, which put the program on a
// virtual display of its own: the interrupt must reach the front end alone,
// which then ends in order while its display is still there.

// A process in a new session on a pseudo-terminal, as a terminal runs one.
class Terminal {
public:
    // execve takes pointers to writable characters, so the strings are copied and the arrays point
    // into the copies, each closed by a null. All this is done before the fork, which leaves the
    // child nothing but the exec. argv must hold at least the program's path. The child exits with
    // 127, the shell's status for a command not found, if the exec fails.
    Terminal(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
        std::vector<std::string> a = argv, e = env;
        std::vector<char*> args, envp;
        for (auto& s : a)
            args.push_back(s.data());
        args.push_back(nullptr);
        for (auto& s : e)
            envp.push_back(s.data());
        envp.push_back(nullptr);
        // The child gets the pseudo-terminal as the controlling terminal of a new session; that is
        // what lets a typed Ctrl+C turn into a signal.
        m_pid = ::forkpty(&m_master, nullptr, nullptr, nullptr);
        if (m_pid == 0) {
            ::execve(args[0], args.data(), envp.data());
            ::_exit(127);
        }
    }
    ~Terminal() {
        // Once m_status is set the process has been reaped and its number may belong to another.
        // The test for a positive number matters too: kill() with -1 would signal every process
        // this user may signal.
        if (m_pid > 0 && !m_status) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_master >= 0)
            ::close(m_master);
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Started() const { return m_pid > 0; }
    // What a key typed at the terminal sends.
    void Type(const std::string& keys) {
        const ssize_t n = ::write(m_master, keys.data(), keys.size());
        (void)n;
    }
    // Reads what the terminal shows so far, without waiting.
    const std::string& Output() {
        char chunk[4096];
        pollfd p{m_master, POLLIN, 0};
        // Each call adds to what was read before, so the text returned is everything since the
        // start. When the other side is closed, poll() reports a hang-up without input or read()
        // fails; either ends the loop.
        while (::poll(&p, 1, 0) == 1 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(m_master, chunk, sizeof chunk);
            if (n <= 0)
                break;
            m_output.append(chunk, static_cast<std::size_t>(n));
        }
        return m_output;
    }
    // The wait status once the process has ended, reading its output
    // meanwhile; it is killed after the time-out.
    int Wait(int timeoutMs) {
        // A process can be reaped only once, so a second call gives the status kept from the
        // first.
        if (m_status)
            return *m_status;
        // A pidfd turns readable when the process ends but does not reap it, so the waitpid below
        // still finds the status.
        const int fd = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
        const bool ended = test::WaitUntil(
            [&] {
                // The terminal's buffer is small. If nobody read it, a process with much to print
                // would block in its write and never end.
                Output();
                pollfd p{fd, POLLIN, 0};
                return ::poll(&p, 1, 0) == 1;
            },
            timeoutMs);
        if (fd >= 0)
            ::close(fd);
        // The kill comes before the waitpid, which has no time-out of its own and would otherwise
        // block on a process that hangs.
        if (!ended)
            ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        // Picks up what was printed between the last poll and the end.
        Output();
        m_status = status;
        return status;
    }

private:
    pid_t m_pid = -1;
    int m_master = -1;
    std::string m_output;
    // Empty until the process has been reaped; Wait and the destructor both go by it.
    std::optional<int> m_status;
};

// Builds a small checkout around the real run.sh, starts it on a terminal with no display in its
// environment, and types Ctrl+C once the window has come up. The exit status, the settings and the
// output together show that the front end took the interrupt and saved before its display went.
TEST(RunScript, CtrlCWithoutADisplayReachesTheFrontEndAloneAndItSaves) {
    // run.sh as it is, in a checkout whose set-up and build have been done:
    // those two steps are not what is looked at here.
    test::TempDir tree("run-sh"), config("run-sh-config");
    fs::create_directories(tree / "scripts");
    fs::create_directories(tree / "build/src");
    fs::copy_file(CVF_SOURCE_DIR "/scripts/run.sh", tree / "scripts/run.sh");
    for (const char* done : {"setup.sh", "build.sh"}) {
        test::WriteFile(tree / "scripts" + "/" + done, "#!/bin/sh\nexit 0\n");
        fs::permissions(tree / "scripts" + "/" + done, fs::perms::owner_all);
    }
    fs::create_symlink(CVF_FRONTEND, tree / "build/src/cvfrontend");
    const std::string settings = config / "cvfrontend/registry.reg";

    // execve passes on exactly this list, so a DISPLAY or WAYLAND_DISPLAY of the machine running
    // the tests does not reach the script, which then has to start a display itself.
    std::vector<std::string> env = {"PATH=/usr/local/bin:/usr/bin:/bin", "BUILD_DIR=" + tree / "build",
                                    "XDG_CONFIG_HOME=" + config.path(), "TERM=dumb"};
    // getenv gives null when HOME is not set, and a string may not be built from that.
    if (const char* home = std::getenv("HOME"))
        env.push_back(std::string("HOME=") + home);
    Terminal terminal({"/bin/bash", tree / "scripts/run.sh"}, env);
    ASSERT_TRUE(terminal.Started());
    // A first run writes the settings key as the window comes up.
    ASSERT_TRUE(test::WaitUntil(
        [&] {
            // Read on every try, so that the script cannot stall on a full terminal before the
            // settings appear.
            terminal.Output();
            return fs::exists(settings);
        },
        30000))
        << terminal.Output();
    EXPECT_NE(terminal.Output().find("No display was found"), std::string::npos) << terminal.Output();
    test::WriteFile(settings + ".new", "REGEDIT4\n; mark\n[HKEY_LOCAL_MACHINE\\Software\\Team Corvane\\cvfrontend]\n");
    fs::rename(settings + ".new", settings);

    // The terminal turns this byte into SIGINT for its whole foreground process group, so keeping
    // it from the virtual display is up to the script.
    terminal.Type("\x03"); // Ctrl+C
    const int status = terminal.Wait(30000);
    const std::string output = terminal.Output();
    // 130 is the shell's way to report an end by SIGINT: 128 plus signal number 2.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << Describe(status) << "\n" << output;
    EXPECT_EQ(test::ReadFile(settings).find("; mark"), std::string::npos) << "not saved at the end";
    EXPECT_TRUE(Saved(config.path(), "ExeName").has_value());
    // Its display outlasted it: it ended by the interrupt, not by losing it.
    EXPECT_EQ(output.find("display was lost"), std::string::npos) << output;
    EXPECT_EQ(output.find("X11 connection broke"), std::string::npos) << output;
    EXPECT_FALSE(fs::exists(tree / "build/xvfb-display")) << "the virtual display was not ended";
}

// ---------------------------------------------------------------------------
// No display at all: one line that says so and how to start one, a plain
// error status, no abort (and no core file).

struct NoDisplayCase {
    const char* name;
    const char* display; // "" for unset
};

void PrintTo(const NoDisplayCase& c, std::ostream* os) { *os << c.name; }

class NoDisplay : public ::testing::TestWithParam<NoDisplayCase> {};

// Both ways of having no display must give the same result: a message of one line, exit status 1
// rather than an abort, and no settings file left behind.
TEST_P(NoDisplay, SaysSoInOneLineAndEndsWithStatusOne) {
    test::TempDir config("nodisplay-config"), dir("nodisplay");
    const std::string errors = dir / "stderr";
    test::Child program(CVF_FRONTEND, {},
                        {{"DISPLAY", GetParam().display},
                         {"WAYLAND_DISPLAY", ""},
                         {"QT_QPA_PLATFORM", ""},
                         {"XDG_CONFIG_HOME", config.path()}},
                        false, errors);
    ASSERT_TRUE(program.Started());
    const int status = program.Wait();
    const std::string text = test::ReadFile(errors);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << Describe(status) << "\n" << text;
    // rfind with position 0 can match only at the very start, so this asks whether the text begins
    // with the message.
    EXPECT_EQ(text.rfind("cvfrontend: no display could be opened", 0), 0u) << text;
    EXPECT_NE(text.find("xvfb-run"), std::string::npos) << text;
    // Counting line ends catches anything that a library might print beside the program's own
    // message.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    EXPECT_FALSE(fs::exists(config / "cvfrontend/registry.reg")) << "no window, no settings";
}

// The two differ in how far the program gets: with no DISPLAY there is nothing to connect to, with
// the other a name is given but the connection fails.
INSTANTIATE_TEST_SUITE_P(Display, NoDisplay,
                         ::testing::Values(NoDisplayCase{"Unset", ""}, NoDisplayCase{"NothingAnswers", ":64999"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// --help and --version, which need no display, and the manual page that
// lists them.

std::string AllOutput(test::Child& program) {
    // Reads until the output ends. ReadLine gives a line without its line end, so one is put back,
    // and a last line printed without one would gain it.
    std::string text;
    while (const auto line = program.ReadLine())
        text += *line + "\n";
    return text;
}

TEST(InfoOptions, HelpAndVersionPrintAndEndWithoutADisplay) {
    const std::map<std::string, std::string> noDisplay = {
        {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}};
    for (const char* help : {"--help", "-h"}) {
        test::Child program(CVF_FRONTEND, {help}, noDisplay);
        ASSERT_TRUE(program.Started());
        // The output is read to its end before the exit is checked.
        const std::string text = AllOutput(program);
        EXPECT_TRUE(program.EndedCleanly()) << help;
        EXPECT_EQ(text.rfind("Usage: cvfrontend", 0), 0u) << text;
        EXPECT_NE(text.find("--version"), std::string::npos) << text;
        EXPECT_NE(text.find("Qt's standard"), std::string::npos) << text;
    }
    test::Child program(CVF_FRONTEND, {"--version"}, noDisplay);
    ASSERT_TRUE(program.Started());
    // The whole output is compared, so one extra line would fail. The macro must be a string
    // literal, since it is joined to its neighbours at compile time.
    EXPECT_EQ(AllOutput(program), "cvfrontend " CVF_PROJECT_VERSION "\n");
    EXPECT_TRUE(program.EndedCleanly());
}

TEST(InfoOptions, ManualPageListsThemUnderOptions) {
    const std::string page = test::ReadFile(CVF_MANUAL_PAGE);
    const auto start = page.find(".SH OPTIONS\n");
    ASSERT_NE(start, std::string::npos);
    // Cuts out this section alone, so a mention elsewhere in the page does not count. The search
    // starts one past the heading so as not to find it again. If no section follows, find() gives
    // npos and substr stops at the end of the page.
    const std::string options = page.substr(start, page.find(".SH ", start + 1) - start);
    // The page's source writes each hyphen of an option as a backslash and a hyphen, so that is
    // the form looked for.
    EXPECT_NE(options.find("\\-\\-help"), std::string::npos) << options;
    EXPECT_NE(options.find("\\-\\-version"), std::string::npos) << options;
}

} // namespace
