# SPDX-License-Identifier: MIT
# Reads the release history (packaging/changelog; its head comment tells the
# format) strictly, and writes what is made from it:
#   the Debian changelog, plain, to the file DEBIAN_OUT;
#   AppStream's <release> elements, without a final line feed, to RELEASES_OUT;
#   "<newest version> <its date>" on the standard output.
# An error names the file and the line, goes to the standard error, and ends
# the run with status 1. The settings come from the environment, which awk
# takes as it is (a -v assignment would read backslashes as escapes):
#   VERSION (the project's), DEBIAN_REVISION (the newest release's),
#   PACKAGE, MAINTAINER, DEBIAN_OUT, RELEASES_OUT.
# Plain POSIX awk; run it in the C locale, so that lengths count bytes.
#   LC_ALL=C awk -f releases.awk changelog

function fail(line, message) {
    printf "%s:%s%s\n", FILENAME, (line == "" ? "" : line ":"), " " message > "/dev/stderr"
    failed = 1
    exit 1
}

# True when version a is above b, compared part by part as numbers; a part
# that one of them lacks counts as 0.
function version_greater(a, b,    pa, pb, na, nb, i, x, y) {
    na = split(a, pa, ".")
    nb = split(b, pb, ".")
    for (i = 1; i <= na || i <= nb; i++) {
        x = (i <= na) ? pa[i] + 0 : 0
        y = (i <= nb) ? pb[i] + 0 : 0
        if (x != y)
            return x > y
    }
    return 0
}

function days_in(year, month) {
    if (month == 2)
        return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28
    return (month == 4 || month == 6 || month == 9 || month == 11) ? 30 : 31
}

# RFC 2822's date at noon UTC, the weekday by Sakamoto's method.
function rfc2822(year, month, day,    offsets, weekdays, months, y, weekday) {
    split("0 3 2 5 0 3 5 1 4 6 2 4", offsets, " ")
    split("Sun Mon Tue Wed Thu Fri Sat", weekdays, " ")
    split("Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec", months, " ")
    y = month < 3 ? year - 1 : year
    weekday = (y + int(y / 4) - int(y / 100) + int(y / 400) + offsets[month] + day) % 7
    return sprintf("%s, %02d %s %d 12:00:00 +0000", weekdays[weekday + 1], day, months[month], year)
}

function xml_text(text) {
    gsub(/&/, "\\&amp;", text)
    gsub(/</, "\\&lt;", text)
    gsub(/>/, "\\&gt;", text)
    return text
}

# Release r: version[r], date[r], at[r] (its line), first[r] and last[r],
# the range of its blocks. Block b: kind[b] ("p" or "li") and lines[b, 1..n[b]].
BEGIN {
    releases = 0
    blocks = 0
    current = 0  # the block that a continuation line extends
}

/\r/ {
    print FILENAME ": carriage returns; write it with plain line feeds" > "/dev/stderr"
    failed = 1
    exit 1
}

/^#/ { next }

{
    if ($0 ~ /[ \t]$/ || $0 ~ /\t/)
        fail(FNR, "tab or trailing space")
    if (length($0) > 77)
        fail(FNR, "longer than 77 characters; the Debian changelog indents it by two more")
}

/^[0-9]+(\.[0-9]+)* [0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$/ {
    releases++
    version[releases] = $1
    date[releases] = $2
    at[releases] = FNR
    first[releases] = blocks + 1
    last[releases] = blocks
    current = 0
    next
}

$0 == "" { current = 0; next }

releases == 0 { fail(FNR, "text before the first release line \"<version> <YYYY-MM-DD>\"") }

/^  [^ ]/ {
    words = substr($0, 3)
    k = "p"
    if (words ~ /^- [^ ]/) {
        words = substr(words, 3)
        k = "li"
    }
    if (k == "p" && current && kind[current] == "p") {
        lines[current, ++n[current]] = words
    } else {
        current = ++blocks
        kind[current] = k
        n[current] = 1
        lines[current, 1] = words
        last[releases] = current
    }
    next
}

/^    [^ ]/ && current && kind[current] == "li" {
    lines[current, ++n[current]] = substr($0, 5)
    next
}

{ fail(FNR, "not a release line, a note indented by two spaces, a list item \"  - \" or its continuation indented by four") }

END {
    if (failed)
        exit 1
    if (releases == 0) {
        print FILENAME ": no release" > "/dev/stderr"
        exit 1
    }

    # Newest first: versions falling, dates not rising, the newest the project's.
    for (r = 1; r <= releases; r++) {
        if (first[r] > last[r])
            fail(at[r], "release " version[r] " has no notes")
        year[r] = substr(date[r], 1, 4) + 0
        month[r] = substr(date[r], 6, 2) + 0
        day[r] = substr(date[r], 9, 2) + 0
        if (month[r] < 1 || month[r] > 12 || day[r] < 1 || day[r] > days_in(year[r], month[r]))
            fail(at[r], "no such date: " date[r])
        if (r > 1) {
            if (!version_greater(version[r - 1], version[r]))
                fail(at[r], version[r] " is not older than " version[r - 1] " above it")
            if ((date[r] "") > (date[r - 1] ""))
                fail(at[r], date[r] " is later than " date[r - 1] " above it")
        }
    }
    if (version[1] != ENVIRON["VERSION"])
        fail(at[1], "the newest release is " version[1] ", the project's version " ENVIRON["VERSION"] \
             ": add a release for " ENVIRON["VERSION"])

    # The Debian changelog: a release's paragraphs become entries ("  * "),
    # the list items under a paragraph its sub-entries ("    - "), list items
    # before any paragraph entries of their own.
    debian = ENVIRON["DEBIAN_OUT"]
    for (r = 1; r <= releases; r++) {
        if (r > 1)
            printf "\n" > debian
        printf "%s (%s-%s) unstable; urgency=medium\n\n", ENVIRON["PACKAGE"], version[r],
               (r == 1 ? ENVIRON["DEBIAN_REVISION"] : 1) > debian
        under_paragraph = 0
        for (b = first[r]; b <= last[r]; b++) {
            if (kind[b] == "p")
                under_paragraph = 1
            lead = (kind[b] == "li" && under_paragraph) ? "    - " : "  * "
            rest = (kind[b] == "li" && under_paragraph) ? "      " : "    "
            for (i = 1; i <= n[b]; i++)
                printf "%s%s\n", (i == 1 ? lead : rest), lines[b, i] > debian
        }
        printf "\n -- %s  %s\n", ENVIRON["MAINTAINER"], rfc2822(year[r], month[r], day[r]) > debian
    }
    close(debian)

    # AppStream's <releases>: one paragraph or list item per block.
    appstream = ENVIRON["RELEASES_OUT"]
    for (r = 1; r <= releases; r++) {
        if (r > 1)
            printf "\n" > appstream
        printf "    <release version=\"%s\" date=\"%s\">\n      <description>\n", version[r], date[r] > appstream
        in_list = 0
        for (b = first[r]; b <= last[r]; b++) {
            words = lines[b, 1]
            for (i = 2; i <= n[b]; i++)
                words = words " " lines[b, i]
            words = xml_text(words)
            if (kind[b] == "li" && !in_list)
                printf "        <ul>\n" > appstream
            else if (kind[b] == "p" && in_list)
                printf "        </ul>\n" > appstream
            in_list = kind[b] == "li"
            if (in_list)
                printf "          <li>%s</li>\n", words > appstream
            else
                printf "        <p>%s</p>\n", words > appstream
        }
        if (in_list)
            printf "        </ul>\n" > appstream
        printf "      </description>\n    </release>" > appstream
    }
    close(appstream)

    print version[1], date[1]
}
