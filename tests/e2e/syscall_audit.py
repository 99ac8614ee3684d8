"""Reads an `strace -f` log of one run of the program and names every system call that
touches more than it may: a file opened for writing or created, a folder made, a file
renamed, removed or linked, a socket connected anywhere but the display server, another
program started. What the toolkit does by itself is allowed below, each with its reason.
Usage: syscall_audit.py <trace> <home> <display socket> <runtime folder>"""

import re
import sys

WRITE_FLAGS = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
CALL = re.compile(r"^(?P<pid>\d+) +(?P<name>\w+)\((?P<args>.*)\) += (?P<result>-?\d+|\?)(?P<rest>.*)$")
UNFINISHED = re.compile(r"^(?P<pid>\d+) +(?P<head>.*) <unfinished \.\.\.>$")
RESUMED = re.compile(r"^(?P<pid>\d+) +<\.\.\. (?P<name>\w+) resumed>(?P<tail>.*)$")
FIRST_STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def calls(lines):
    """Whole calls, with the halves strace splits across threads joined again."""
    pending = {}
    for line in lines:
        line = line.rstrip("\n")
        match = UNFINISHED.match(line)
        if match:
            pending[match["pid"]] = match["head"]
            continue
        match = RESUMED.match(line)
        if match and match["pid"] in pending:
            line = match["pid"] + " " + pending.pop(match["pid"]) + match["tail"]
        match = CALL.match(line)
        if match:
            yield match


def audit(trace, home, display_socket, runtime):
    # name, test on (call, path), reason
    allowed = [
        ("the runtime folder", lambda call, path: call in ("mkdir", "mkdirat") and path == runtime,
         "Qt's QStandardPaths makes sure its runtime folder exists: $XDG_RUNTIME_DIR, or a "
         "folder of its own under the temporary folder when that is unset"),
        ("the user's name for that folder", lambda call, path: call == "connect" and path == "/var/run/nscd/socket",
         "when XDG_RUNTIME_DIR is unset Qt names its folder after the user, which the C "
         "library looks up through the name-service cache"),
    ]
    faults, seen_allowed, programs = [], {}, 0
    with open(trace, errors="replace") as log:
        for call in calls(log):
            name, args, result = call["name"], call["args"], call["result"]
            succeeded = result != "?" and int(result) >= 0
            strings = FIRST_STRING.findall(args)
            path = strings[0] if strings else ""
            fault = None
            if name in ("open", "openat", "openat2", "creat"):
                if (name == "creat" or WRITE_FLAGS.search(args)) and succeeded and path != "/dev/null":
                    fault = "opened for writing"
            elif name in ("mkdir", "mkdirat"):
                if succeeded:
                    fault = "created a folder"
            elif name in ("rename", "renameat", "renameat2", "unlink", "unlinkat", "link", "linkat",
                          "symlink", "symlinkat", "truncate", "rmdir", "mknod", "mknodat"):
                if succeeded:
                    fault = "changed the file system (%s)" % name
            elif name == "connect":
                if "sa_family=AF_UNIX" not in args:
                    fault = "connected a network socket"
                elif path.lstrip("@") != display_socket:
                    fault = "connected a local socket"
                    path = path.lstrip("@")
            elif name in ("execve", "execveat"):
                programs += 1
                if programs > 1:
                    fault = "started another program"
            elif name in ("bind", "sendto", "sendmsg") and "sa_family=AF_INET" in args:
                fault = "used a network socket"
            if not fault and path.startswith(home.rstrip("/") + "/") and name not in (
                    "open", "openat", "openat2", "stat", "newfstatat", "statx", "access", "faccessat",
                    "faccessat2", "readlink", "readlinkat", "lstat", "getcwd", "chdir", "statfs"):
                fault = "touched the home folder"
            if not fault:
                continue
            for label, test, reason in allowed:
                if test(name, path):
                    seen_allowed[label] = reason
                    break
            else:
                faults.append("%s: %s(%s) = %s" % (fault, name, args[:300], result))
    return faults, seen_allowed


def main():
    trace, home, display_socket, runtime = sys.argv[1:5]
    faults, seen_allowed = audit(trace, home, display_socket, runtime)
    for label, reason in seen_allowed.items():
        print("allowed, %s: %s" % (label, reason))
    for fault in faults:
        print("FAULT, " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
