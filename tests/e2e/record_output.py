"""Runs a program in a terminal of its own and records every byte it writes to it.

    record_output.py LOG PROGRAM [ARGUMENTS...]

Sits between the terminal it is started in and the program: keys pass through, output is
copied to the terminal and to LOG, the window size is kept the same. Exits with the
program's exit code. The e2e tests use it to check the bytes a program sends, which the
screen alone cannot show.
"""

import fcntl
import os
import select
import signal
import sys
import termios
import tty


def main():
    log_path, argv = sys.argv[1], sys.argv[2:]
    master, slave = os.openpty()

    def copy_size(*_):
        size = fcntl.ioctl(sys.stdin.fileno(), termios.TIOCGWINSZ, b"\0" * 8)
        fcntl.ioctl(master, termios.TIOCSWINSZ, size)

    copy_size()  # before the program starts: it reads the size once at start-up
    pid = os.fork()
    if pid == 0:
        os.close(master)
        os.login_tty(slave)
        os.execv(argv[0], argv)
    os.close(slave)
    # A new size on the program's terminal sends it SIGWINCH by itself.
    signal.signal(signal.SIGWINCH, copy_size)
    saved = termios.tcgetattr(sys.stdin.fileno())
    tty.setraw(sys.stdin.fileno())
    try:
        with open(log_path, "wb", buffering=0) as log:
            while True:
                try:
                    ready, _, _ = select.select([sys.stdin.fileno(), master], [], [])
                except InterruptedError:
                    continue
                if sys.stdin.fileno() in ready:
                    os.write(master, os.read(sys.stdin.fileno(), 1024))
                if master in ready:
                    try:
                        data = os.read(master, 65536)
                    except OSError:  # the program closed its terminal
                        break
                    if not data:
                        break
                    log.write(data)
                    os.write(sys.stdout.fileno(), data)
    finally:
        termios.tcsetattr(sys.stdin.fileno(), termios.TCSADRAIN, saved)
    _, status = os.waitpid(pid, 0)
    code = os.waitstatus_to_exitcode(status)
    sys.exit(code if code >= 0 else 128 - code)


if __name__ == "__main__":
    main()
