#!/bin/bash
# SPDX-License-Identifier: MIT
# The bash completion, driven as bash drives it: each case a command line
# being typed and the words it offers, separated by "|".
set -u
# shellcheck source=packaging/veskarn.bash-completion
source "$(dirname "$0")/veskarn.bash-completion"
failed=0
offers()
{
    local expected="$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMPREPLY=()
    _veskarn
    local got
    got=$(printf '%s|' "${COMPREPLY[@]}")
    if [ "$got" != "$expected" ]; then
        echo "veskarn ${*:2}: offers \"$got\", not \"$expected\""
        failed=1
    fi
}
offers 'Green|Gray|Grey|' veskarn Gr
offers 'green|gray|grey|' veskarn gr
offers 'violet|' veskarn v
offers 'E12|' veskarn --combine --series e12
offers '--all|' veskarn --combine --a
offers '--sheet|--stock|--series|--start|--sort|' veskarn --labels --s
offers 'L7157|L7160|L7651|' veskarn --labels --sheet l7
# after --print each word is a text: a colour list is one quoted word
offers '"brown |' veskarn --print br
offers '"brown black |"brown blue |' veskarn --print '"brown bl'
offers '"Brown Black Red |' veskarn --print '"Brown Black R'
offers '"brown black green |"brown black gray |"brown black grey |"brown black gold |' \
    veskarn --print '"brown black g'
exit "$failed"
