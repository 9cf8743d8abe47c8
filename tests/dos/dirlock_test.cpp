// Directory locks between processes, nested within one, and between threads of one.
#include <atomic>
#include <thread>

#include "tests/dos/child_process.h"
#include "tests/dos/dos_fixture.h"

namespace {

// Takes a directory lock in one process or thread and checks what a second one gets when it asks
// for the same directory, with no wait, a short one or a long one. The fixture makes C:\Folder,
// and TryInChild asks from another process with a timeout of 0, because a second lock object in
// the same thread nests instead of being refused. The tests probe before and after a release, so
// they show both that the lock excludes others and that it is given back.
class DirectoryLockTest : public DosTest {
 protected:
  void SetUp() override {
    DosTest::SetUp();
    std::filesystem::create_directories(c_ / "Folder");
  }

  // What an attempt of another process to take the lock at once gives.
  static APIRET TryInChild(PCSZ directory) {
    // The child's lock goes out of scope when the lambda returns, so a probe that gets the lock
    // gives it back and does not disturb later probes.
    return static_cast<APIRET>(dostest::RunInChild([directory] {
      DosDirectoryLock lock;
      return static_cast<int>(lock.acquire(directory, 0));
    }));
  }
};

TEST_F(DirectoryLockTest, AnotherProcessWaitsUntilTheHolderReleases) {
  dostest::ChildProcess holder([](const dostest::ChildProcess::Pause& pause) {
    DosDirectoryLock lock;
    pause(static_cast<int>(lock.acquire("C:\\FOLDER", 0)));
    return 0;  // the lock goes with the process
  });
  // Waiting for the child's pause comes first: only then is the lock known to be held, and the
  // attempts below are sure to meet it.
  ASSERT_EQ(holder.paused(), static_cast<int>(NO_ERROR));

  DosDirectoryLock lock;
  EXPECT_EQ(lock.acquire("C:\\Folder", 0), static_cast<APIRET>(ERROR_LOCK_VIOLATION));
  EXPECT_EQ(lock.acquire("c:\\folder", 50), static_cast<APIRET>(ERROR_LOCK_VIOLATION));
  EXPECT_FALSE(lock.held());

  holder.resume();
  // The ten seconds are an upper bound for the holder to exit, not a delay: the call returns as
  // soon as it has the lock.
  EXPECT_EQ(lock.acquire("C:\\Folder", 10000), NO_ERROR);  // taken once the holder is gone
  EXPECT_TRUE(lock.held());
  EXPECT_EQ(holder.wait(), 0);
}

TEST_F(DirectoryLockTest, NestedAcquiresHoldUntilTheOutermostReleases) {
  // An optional lets the test end the outer lock with reset() at a chosen point, after the inner
  // one has left its block.
  std::optional<DosDirectoryLock> outer(std::in_place);
  ASSERT_EQ(outer->acquire("C:\\Folder", 0), NO_ERROR);
  {
    DosDirectoryLock inner;  // another spelling and a path through the drive's root
    ASSERT_EQ(inner.acquire("C:\\FOLDER\\..\\folder", 0), NO_ERROR);
    EXPECT_EQ(TryInChild("C:\\Folder"), static_cast<APIRET>(ERROR_LOCK_VIOLATION));
  }
  EXPECT_EQ(TryInChild("C:\\Folder"), static_cast<APIRET>(ERROR_LOCK_VIOLATION));
  EXPECT_EQ(TryInChild("C:\\"), NO_ERROR);  // another directory is free
  outer.reset();
  EXPECT_EQ(TryInChild("C:\\Folder"), NO_ERROR);
}

TEST_F(DirectoryLockTest, ReleaseAndReacquire) {
  DosDirectoryLock lock;
  ASSERT_EQ(lock.acquire("C:\\Folder", 0), NO_ERROR);
  lock.release();
  lock.release();  // nothing held: nothing happens
  EXPECT_FALSE(lock.held());
  EXPECT_EQ(TryInChild("C:\\Folder"), NO_ERROR);

  // Acquiring another directory gives the first one back.
  ASSERT_EQ(lock.acquire("C:\\Folder", 0), NO_ERROR);
  ASSERT_EQ(lock.acquire("D:\\", 0), NO_ERROR);
  EXPECT_EQ(TryInChild("C:\\Folder"), NO_ERROR);
  EXPECT_EQ(TryInChild("D:\\"), static_cast<APIRET>(ERROR_LOCK_VIOLATION));
}

TEST_F(DirectoryLockTest, AnotherThreadWaitsAsAnotherProcessDoes) {
  DosDirectoryLock lock;
  ASSERT_EQ(lock.acquire("C:\\Folder", 0), NO_ERROR);
  // Both start with a value that the checks below reject, so a thread that stored no result would
  // fail the test.
  std::atomic<APIRET> whileHeld{NO_ERROR}, afterRelease{ERROR_GEN_FAILURE};
  // Joined at once, so the attempt ends while this thread still holds the lock.
  std::thread([&] {
    DosDirectoryLock other;
    whileHeld = other.acquire("C:\\Folder", 20);
  }).join();
  EXPECT_EQ(whileHeld.load(), static_cast<APIRET>(ERROR_LOCK_VIOLATION));

  // The waiter may ask before or after the release below; either way it must end up with the lock
  // within its timeout.
  std::thread waiter([&] {
    DosDirectoryLock other;
    afterRelease = other.acquire("C:\\Folder", 10000);
  });
  lock.release();
  waiter.join();
  EXPECT_EQ(afterRelease.load(), NO_ERROR);
}

TEST_F(DirectoryLockTest, OnlyExistingDirectoriesAreLocked) {
  WriteHost(c_ / "FILE.TXT", "x");
  struct Case {
    const char* path;
    APIRET rc;
  } cases[] = {
      {"C:\\FILE.TXT", ERROR_PATH_NOT_FOUND},
      {"C:\\NONE", ERROR_PATH_NOT_FOUND},
      {"C:\\NONE\\DEEPER", ERROR_PATH_NOT_FOUND},
      {"Q:\\", ERROR_INVALID_DRIVE},
      {"C:\\a*b", ERROR_INVALID_NAME},
  };
  for (const Case& c : cases) {
    DosDirectoryLock lock;
    EXPECT_EQ(lock.acquire(c.path, 0), c.rc) << c.path;
    EXPECT_FALSE(lock.held()) << c.path;
  }
}

}  // namespace
