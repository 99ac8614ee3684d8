"""The system-call audit's rules on small traces: what the toolkit may do passes, each kind
of touching is named, and calls strace split across threads are read whole."""

import os
import tempfile
import unittest

import syscall_audit

HOME = "/tmp/w/home"
DISPLAY = "/tmp/.X11-unix/X5"
RUNTIME = "/tmp/w/tmp/runtime-me"

ALLOWED = """\
100 execve("/opt/sumflash", ["/opt/sumflash"], 0x7ffd /* 40 vars */) = 0
100 openat(AT_FDCWD, "/etc/fonts/fonts.conf", O_RDONLY|O_CLOEXEC) = 3
100 openat(AT_FDCWD, "/tmp/w/home/.config/fontconfig/fonts.conf", O_RDONLY|O_CLOEXEC) = -1 ENOENT (No such file or directory)
100 connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X5"}, 20) = 0
100 connect(6, {sa_family=AF_UNIX, sun_path="/var/run/nscd/socket"}, 110) = -1 ENOENT (No such file or directory)
100 mkdir("/tmp/w/tmp/runtime-me", 0700) = 0
101 openat(AT_FDCWD, "/dev/null", O_RDWR) = 4
100 mkdir("/tmp/w/elsewhere", 0700) = -1 EEXIST (File exists)
"""


def audit(text):
    with tempfile.NamedTemporaryFile("w", suffix=".trace", delete=False) as trace:
        trace.write(text)
    try:
        return syscall_audit.audit(trace.name, HOME, DISPLAY, RUNTIME)
    finally:
        os.remove(trace.name)


class SyscallAudit(unittest.TestCase):
    def test_what_the_toolkit_does_passes_with_its_reasons(self):
        faults, allowed = audit(ALLOWED)
        self.assertEqual(faults, [])
        self.assertEqual(sorted(allowed), ["the runtime folder", "the user's name for that folder"])

    def test_each_kind_of_touching_is_named(self):
        cases = {
            '102 execve("/usr/bin/dbus-launch", ["dbus-launch"], 0x7ff /* 4 vars */) = -1 ENOENT (No such file)':
                "started another program",
            '100 openat(AT_FDCWD, "/tmp/w/home/.cache/x", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 7': "opened for writing",
            '100 creat("/tmp/notes", 0644) = 5': "opened for writing",
            '100 mkdir("/tmp/w/home/.local", 0700) = 0': "created a folder",
            '100 unlink("/tmp/w/home/old") = 0': "changed the file system (unlink)",
            '100 connect(5, {sa_family=AF_INET, sin_port=htons(80), sin_addr=inet_addr("10.0.0.1")}, 16) = -1 EINPROGRESS':
                "connected a network socket",
            '100 connect(5, {sa_family=AF_UNIX, sun_path="/run/user/0/bus"}, 110) = 0': "connected a local socket",
        }
        for line, fault in cases.items():
            with self.subTest(line=line):
                faults, _ = audit(ALLOWED + line + "\n")
                self.assertEqual(len(faults), 1, faults)
                self.assertTrue(faults[0].startswith(fault), faults[0])

    def test_a_call_split_across_threads_is_read_whole(self):
        faults, _ = audit(ALLOWED + '100 openat(AT_FDCWD, "/tmp/out", O_WRONLY|O_CREAT, 0666 <unfinished ...>\n'
                                    '101 getpid() = 101\n'
                                    '100 <... openat resumed>) = 9\n')
        self.assertEqual(len(faults), 1, faults)
        self.assertIn('"/tmp/out"', faults[0])


if __name__ == "__main__":
    unittest.main()
