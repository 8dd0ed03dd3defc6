#include "Classes/Survey/Mac/ALMInfoFile.h"
#include "Classes/Survey/fromWin/CSurveyLog.h"
#include "Classes/Survey/fromWin/SurveyDataLog.h"
#include "Tests/Survey/SurveyFixture.h"

#include <filesystem>
#include <fstream>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace fs = std::filesystem;

namespace {

pid_t spawnWriter(int rounds)
{
    const std::string count = std::to_string(rounds);
    char *argv[] = {const_cast<char *>(SURVEY_WRITER), const_cast<char *>(count.c_str()), nullptr};
    pid_t child = -1;
    return posix_spawn(&child, SURVEY_WRITER, nullptr, nullptr, argv, environ) == 0 ? child : -1;
}

bool exitedCleanly(pid_t child)
{
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

uint16_t quits(const CSurveyStoreData &set)
{
    return set.GetExecuteInfo().counter[SURVEY_EXECUTE_QUIT];
}

std::vector<std::string> temporaries(const std::string &counter)
{
    std::vector<std::string> found;
    const std::string prefix = fs::path(counter).filename().string() + '.';
    for (const auto &entry : fs::directory_iterator(fs::path(counter).parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
            found.push_back(name);
    }
    return found;
}

} // namespace

// Writers started under a umask of 077 make a lock file every user can open, and lose no count.
TEST_F(SurveyTest, ManyWritersUnderANarrowUmaskLoseNoCount)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    const int rounds = 40;
    const mode_t oldMask = ::umask(077);
    std::vector<pid_t> writers;
    for (int i = 0; i < 8; ++i)
        writers.push_back(spawnWriter(rounds));
    ::umask(oldMask);
    for (pid_t writer : writers) {
        ASSERT_GT(writer, 0);
        EXPECT_TRUE(exitedCleanly(writer));
    }
    EXPECT_EQ(quits(counterSet()), 0x0102 + 8 * rounds);
    struct stat lock;
    ASSERT_EQ(::stat((counterPath() + ".lock").c_str(), &lock), 0);
    EXPECT_EQ(lock.st_mode & 0777, 0666u);
}

// A lock file that cannot be used (here a planted symbolic link, which is never followed) stops
// the write; the marks wait and reach the file with the first write that can lock.
TEST_F(SurveyTest, WithoutTheLockNothingIsWrittenAndTheMarksWait)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    const std::string lockPath = counterPath() + ".lock";
    const std::string target = counterPath() + ".planted";
    fs::create_symlink(target, lockPath);
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
    SURVEYDATALOG_WRITE();
    EXPECT_EQ(readCounterFile(), goldenRecord()) << "nothing written without the lock";
    EXPECT_FALSE(fs::exists(target)) << "the planted link was followed";

    fs::remove(lockPath);
    SURVEYDATALOG_WRITE();
    SURVEYDATALOG_TERM();
    EXPECT_EQ(quits(counterSet()), 0x0102 + 2);
}

// A FIFO planted as the lock file neither blocks the writer nor is taken as a lock.
TEST_F(SurveyTest, APlantedFifoLockFileIsRefusedAtOnce)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    ASSERT_EQ(::mkfifo((counterPath() + ".lock").c_str(), 0666), 0);
    SURVEYDATALOG_INIT();
    SURVEYDATALOG_MARK(SURVEY_CATEGORY_EXECUTE, SURVEY_EXECUTE_QUIT);
    SURVEYDATALOG_WRITE();
    EXPECT_EQ(readCounterFile(), goldenRecord());
    fs::remove(counterPath() + ".lock");
    SURVEYDATALOG_TERM();
    EXPECT_EQ(quits(counterSet()), 0x0102 + 1);
}

// The counter file is read only as a regular file, never through a link.
TEST_F(SurveyTest, ACounterFileLinkIsNotFollowed)
{
    const std::string elsewhere = counterPath() + ".elsewhere";
    writeCounterFile(goldenRecord());
    fs::rename(counterPath(), elsewhere);
    fs::create_symlink(elsewhere, counterPath());
    CSurveyStoreData set;
    EXPECT_FALSE(ALMInfoFile().ReadToData(set));
    EXPECT_FALSE(ALMInfoFile().Exists());
    ASSERT_TRUE(ALMInfoFile().WriteFromData(goldenRecord().data(), goldenRecord().size()));
    EXPECT_FALSE(fs::is_symlink(counterPath())) << "the link itself is replaced";
}

TEST_F(SurveyTest, KilledWritersTemporaryFilesAreRemovedByTheNextWrite)
{
    installPlugin();
    writeCounterFile(goldenRecord());
    // Writers killed at random points, and one left behind by a writer that surely is gone.
    for (int i = 0; i < 5; ++i) {
        const pid_t writer = spawnWriter(100000);
        ASSERT_GT(writer, 0);
        ::usleep(useconds_t(20000 + 7000 * i));
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
    }
    const pid_t gone = spawnWriter(0);
    ASSERT_TRUE(exitedCleanly(gone));
    writeCounterFile(goldenRecord());
    const std::string planted = counterPath() + '.' + std::to_string(gone) + ".3.tmp";
    { std::ofstream(planted) << "partial"; }

    ASSERT_TRUE(ALMInfoFile().WriteFromData(goldenRecord().data(), goldenRecord().size()));
    EXPECT_EQ(temporaries(counterPath()), std::vector<std::string>{});
    EXPECT_EQ(readCounterFile(), goldenRecord());
}
