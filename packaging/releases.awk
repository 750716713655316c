# Reads NEWS.md, where every release is written once: a heading
# "## VERSION (YYYY-MM-DD)", then paragraphs and "- " items (an item goes on
# in lines indented by two spaces). Prints, by -v format=...:
#   latest     "VERSION DATE" of the first (newest) release
#   metainfo   the <release> elements of an AppStream <releases>
#   changelog  the Debian changelog, one entry per release (-v maintainer=...)
# Backquotes are dropped; the metainfo's text is escaped for XML.
#   awk -v format=metainfo -f packaging/releases.awk NEWS.md

function flush_block() {
  if (block == "") return
  count[n]++
  kind[n, count[n]] = block_kind
  text[n, count[n]] = block
  block = ""
}

function xml(s) {
  gsub(/&/, "\\&amp;", s)
  gsub(/</, "\\&lt;", s)
  gsub(/>/, "\\&gt;", s)
  return s
}

# Words of `s` in lines of at most `width` characters, the first after
# `first`, the others after `rest`.
function wrap(s, width, first, rest,    words, i, count_words, line, out) {
  count_words = split(s, words, / +/)
  line = first
  out = ""
  for (i = 1; i <= count_words; i++) {
    if (words[i] == "") continue
    if (line != first && line != rest && length(line) + 1 + length(words[i]) > width) {
      out = out line "\n"
      line = rest
    }
    line = (line == first || line == rest) ? line words[i] : line " " words[i]
  }
  return out line "\n"
}

function rfc5322(date,    cmd, out) {
  cmd = "date -u -R -d '" date " 12:00'"
  cmd | getline out
  close(cmd)
  return out
}

/^## / {
  flush_block()
  if (match($0, /^## [0-9][0-9.]* \([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]\)$/) == 0) {
    print "releases.awk: NEWS.md line " NR " is not '## VERSION (YYYY-MM-DD)': " $0 > "/dev/stderr"
    bad = 1
    exit 1
  }
  n++
  version[n] = $2
  date[n] = substr($3, 2, 10)
  count[n] = 0
  next
}
n == 0 { next }  # the title and anything before the first release
/^[ \t]*$/ { flush_block(); next }
/^- / {
  flush_block()
  block_kind = "item"
  block = substr($0, 3)
  next
}
/^  / && block != "" {
  sub(/^ +/, "")
  block = block " " $0
  next
}
{
  if (block != "" && block_kind == "item") flush_block()
  if (block == "") {
    block_kind = "para"
    block = $0
  } else {
    block = block " " $0
  }
}

END {
  if (bad) exit 1
  flush_block()
  if (n == 0) {
    print "releases.awk: NEWS.md has no release" > "/dev/stderr"
    exit 1
  }
  for (r = 1; r <= n; r++) {
    for (b = 1; b <= count[r]; b++) gsub(/`/, "", text[r, b])
  }
  if (format == "latest") {
    print version[1] " " date[1]
  } else if (format == "metainfo") {
    for (r = 1; r <= n; r++) {
      print "    <release version=\"" version[r] "\" date=\"" date[r] "\">"
      print "      <description>"
      in_list = 0
      for (b = 1; b <= count[r]; b++) {
        if (kind[r, b] == "item" && !in_list) { print "        <ul>"; in_list = 1 }
        if (kind[r, b] != "item" && in_list) { print "        </ul>"; in_list = 0 }
        if (kind[r, b] == "item") print "          <li>" xml(text[r, b]) "</li>"
        else print "        <p>" xml(text[r, b]) "</p>"
      }
      if (in_list) print "        </ul>"
      print "      </description>"
      print "    </release>"
    }
  } else if (format == "changelog") {
    for (r = 1; r <= n; r++) {
      if (r > 1) print ""
      print "velkaro (" version[r] ") unstable; urgency=medium"
      print ""
      for (b = 1; b <= count[r]; b++) printf "%s", wrap(text[r, b], 78, "  * ", "    ")
      print ""
      print " -- " maintainer "  " rfc5322(date[r])
    }
  } else {
    print "releases.awk: format is latest, metainfo or changelog" > "/dev/stderr"
    exit 2
  }
}
