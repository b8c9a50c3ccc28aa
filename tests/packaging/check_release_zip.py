#!/usr/bin/env python3
"""Checks of the release ZIP for Windows users, as a user unpacks and reads it.

    check_release_zip.py ZIP --version VERSION --epoch-file FILE --license FILE
                         --deliverable NAME...

Prints what it found; exits 1 with a list of faults.
"""

import argparse
import datetime
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

UTF8_BOM = b"\xef\xbb\xbf"


class Check:
    def __init__(self):
        self.faults = []

    def expect(self, condition, fault):
        if not condition:
            self.faults.append(fault)
        return condition


def bare_line_feeds(data):
    return len(re.findall(rb"(?<!\r)\n", data))


def check_entries(args, archive, folder, check):
    """Names, dates, permissions: the same whoever builds it, and what a user expects."""
    epoch = int(pathlib.Path(args.epoch_file).read_text())
    moment = datetime.datetime.fromtimestamp(epoch, datetime.timezone.utc)
    dated = (moment.year, moment.month, moment.day, moment.hour, moment.minute, moment.second & ~1)
    names = []
    for info in archive.infolist():
        print("%-60s %s %o" % (info.filename, info.date_time, info.external_attr >> 16))
        check.expect(info.filename.startswith(folder + "/"), "%s lies outside %s/" % (info.filename, folder))
        names.append(info.filename.removeprefix(folder + "/"))
        check.expect(info.date_time == dated, "%s is dated %s, not %s" % (info.filename, info.date_time, dated))
        check.expect(info.create_system == 3 and info.external_attr >> 16 == 0o100644,
                     "%s: permissions %o" % (info.filename, info.external_attr >> 16))
        check.expect(info.extra == b"", "%s carries extra fields (times, owners)" % info.filename)
    dlls = sorted(name + ".dll" for name in args.deliverable)
    check.expect(sorted(n for n in names if n.endswith(".dll")) == dlls,
                 "the DLLs are %s, not the deliverables %s" % ([n for n in names if n.endswith(".dll")], dlls))
    for name in ("README.txt", "LICENSE.txt", "SHA256SUMS"):
        check.expect(name in names, "no %s" % name)
    check.expect(any(n.startswith("LICENSES/") for n in names), "no LICENSES/")
    check.expect(len(names) == len(set(names)), "a name comes twice")


def check_sums(unpacked, check):
    """SHA256SUMS covers every other file, and sha256sum agrees with it."""
    listed = {line.split("  ", 1)[1] for line in (unpacked / "SHA256SUMS").read_text().splitlines()}
    present = {p.relative_to(unpacked).as_posix() for p in unpacked.rglob("*") if p.is_file()}
    check.expect(listed == present - {"SHA256SUMS"}, "SHA256SUMS lists %s, the ZIP holds %s"
                 % (sorted(listed), sorted(present)))
    result = subprocess.run(["sha256sum", "--check", "--strict", "SHA256SUMS"], cwd=unpacked,
                            capture_output=True, text=True)
    check.expect(result.returncode == 0, "sha256sum --check: %s" % result.stdout + result.stderr)


def check_readme(args, unpacked, check):
    """Shift_JIS with CR LF, as Notepad opens it; every DLL described, in both languages,
    with the display name it really carries and a spacing that agrees with it."""
    data = (unpacked / "README.txt").read_bytes()
    check.expect(bare_line_feeds(data) == 0, "README.txt has %d lines without CR" % bare_line_feeds(data))
    check.expect(not data.startswith(UTF8_BOM), "README.txt starts with a UTF-8 byte order mark")
    try:
        data.decode("utf-8")
        check.expect(False, "README.txt is UTF-8, not Shift_JIS")
    except UnicodeDecodeError:
        pass
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as error:
        check.expect(False, "README.txt is not Shift_JIS: %s" % error)
        return
    check.expect("\ufffd" not in text, "README.txt holds a replacement character")
    check.expect(args.version in text.splitlines()[0], "the first line does not name version %s" % args.version)
    check.expect("出典: 国土地理院" in text, "no source note (出典: 国土地理院)")
    for name in args.deliverable:
        dll = (unpacked / (name + ".dll")).read_bytes()
        japanese = re.search(r"%s\.dll\r?\n\s+(.*?)(?:（(\d+) m 間隔）)?。表示名「(.*?)」" % name, text)
        english = re.search(r"%s\.dll\r?\n\s+(.*?)(?: \((\d+) m apart\))?; shown as \"(.*?)\"" % name, text)
        for language, found in (("Japanese", japanese), ("English", english)):
            if not check.expect(found is not None, "%s is not in the %s table" % (name, language)):
                continue
            what, spacing, shown = found.groups()
            print("%s (%s): %s, %s m, %s" % (name, language, what, spacing, shown))
            # The host shows the DLL's own name string: its Shift_JIS bytes are in the DLL.
            check.expect(shown.encode("cp932") + b"\0" in dll, "%s: %r is not the name the DLL carries"
                         % (name, shown))
            # A display name that ends in a spacing, as mem(50m→200m) does, agrees with it.
            arrow = re.search(r"→(\d+)m\)$", shown)
            check.expect(arrow is None or arrow.group(1) == spacing,
                         "%s: %s m apart, but shown as %s" % (name, spacing, shown))
            extension = re.search(r"\.([a-z0-9]+) ", what)
            check.expect(extension is not None and shown.startswith(extension.group(1)),
                         "%s: reads %r but is shown as %s" % (name, what, shown))


def check_licences(args, unpacked, check):
    project = pathlib.Path(args.license).read_bytes()
    licence = (unpacked / "LICENSE.txt").read_bytes()
    check.expect(licence == project.replace(b"\n", b"\r\n"), "LICENSE.txt is not the project's LICENSE in CR LF")
    texts = {}
    for path in sorted((unpacked / "LICENSES").iterdir()):
        data = path.read_bytes()
        check.expect(data.startswith(UTF8_BOM), "%s has no byte order mark: Notepad would misread it" % path.name)
        check.expect(bare_line_feeds(data) == 0, "%s has lines without CR" % path.name)
        texts[path.name] = data.decode("utf-8-sig")
    every = "\n".join(texts.values())
    # The DLLs link the GCC runtime and the MinGW-w64 runtime statically.
    for needed in ("GCC RUNTIME LIBRARY EXCEPTION", "ZPL-2.1", "winpthreads", "GNU GENERAL PUBLIC LICENSE"):
        check.expect(needed in every, "no licence text mentions %s" % needed)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("zip", type=pathlib.Path)
    parser.add_argument("--version", required=True)
    parser.add_argument("--epoch-file", required=True)
    parser.add_argument("--license", required=True)
    parser.add_argument("--deliverable", required=True, nargs="+")
    args = parser.parse_args()

    check = Check()
    folder = "terrain-importers-%s-win32" % args.version
    check.expect(args.zip.name == folder + ".zip", "the ZIP is named %s" % args.zip.name)
    with zipfile.ZipFile(args.zip) as archive, tempfile.TemporaryDirectory() as work:
        check_entries(args, archive, folder, check)
        archive.extractall(work)
        unpacked = pathlib.Path(work) / folder
        if check.expect(unpacked.is_dir(), "no folder %s" % folder):
            check_sums(unpacked, check)
            check_readme(args, unpacked, check)
            check_licences(args, unpacked, check)
    if check.faults:
        print("FAIL %s:" % args.zip)
        for fault in check.faults:
            print("  - " + fault)
        return 1
    print("ok %s" % args.zip)
    return 0


if __name__ == "__main__":
    sys.exit(main())
