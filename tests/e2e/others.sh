# Helpers for the end-to-end tests that look at what the editor wrote with other programs:
# LibreOffice converting a file, headless Chromium opening a page, the HTML checker.
# Sourced by lib.sh.

# --- LibreOffice -----------------------------------------------------------------------------
# soffice_in DIR FORMAT FILE: LibreOffice converts FILE into DIR/out, with a profile and a log of
# its own in DIR.
soffice_in() {
    HOME="$1" timeout 180 soffice -env:UserInstallation="file://$1/profile" --headless --norestore \
        --convert-to "$2" --outdir "$1/out" "$3" >>"$1/soffice.log" 2>&1
}

# soffice_convert FORMAT FILE: the same into $LO/out.
soffice_convert() { mkdir -p "$LO/out"; soffice_in "$LO" "$1" "$2"; }

# --- browser ---------------------------------------------------------------------------------
# ensure_node_modules LABEL: installs tests/e2e's npm packages (playwright-core, vnu-jar) once. Their
# install scripts are not run: vnu-jar's would fetch a Java of its own, where Debian's is used.
ensure_node_modules() {
    [ -d "$E2E_DIR/node_modules/playwright-core" ] && [ -d "$E2E_DIR/node_modules/vnu-jar" ] && return 0
    (cd "$E2E_DIR" && timeout 300 npm ci --ignore-scripts --no-audit --no-fund >/dev/null 2>&1) \
        || { fail "$1: npm ci in tests/e2e failed (playwright-core, vnu-jar)"; return 1; }
}

# chromium_copy PAGE FOLDER TITLE-REGEX [image]: shows the page in a windowed Chromium (copy.mjs, in
# the background as COPY_PID, logging to FOLDER/copy.log), selects all of it and copies it with the
# keys; the browser keeps the copy until FOLDER/copied exists. Fails when the page does not show.
# With "image", the page is served from a local port and what is copied is the image under the
# pointer, through Chromium's menu ("Copy image", its key Y).
chromium_copy() {
    local served=; [ "${4:-}" = image ] && served=served
    (cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 200 \
        node copy.mjs "$1" "$2/copied" $served >"$2/copy.log" 2>&1) &
    COPY_PID=$!
    local win wx wy
    poll 60 grep -q '^ready' "$2/copy.log" && win=$(xdotool search --onlyvisible --name "$3" | tail -1) \
        && [ -n "$win" ] || { note "the page to copy did not show ($(tail -2 "$2/copy.log"))"; return 1; }
    xdotool windowactivate --sync "$win"
    read -r wx wy < <(inner_origin "$win")
    xdotool mousemove --sync $((wx + 300)) $((wy + 300)) click 1
    if [ -n "$served" ]; then
        xdotool click 3; sleep 1; keys y
        check "chromium: Copy image puts PNG on the clipboard" poll 5 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx image/png'
    else
        keys ctrl+a ctrl+c
        check "chromium: Ctrl+C puts HTML on the clipboard" poll 5 sh -c 'xclip -o -selection clipboard -t TARGETS | grep -qx text/html'
    fi
    note "Chromium offers: $(xclip -o -selection clipboard -t TARGETS 2>/dev/null | tr '\n' ' ')"
    xclip -o -selection clipboard -t text/html >"$2/chromium.html" 2>/dev/null
}

# chromium_done FOLDER: lets the browser of chromium_copy end.
chromium_done() {
    touch "$1/copied"
    [ -n "${COPY_PID:-}" ] && wait "$COPY_PID" 2>/dev/null
    COPY_PID=
}

# record_lines OUTPUT: records a node script's "ok NAME" and "FAIL NAME" lines as results.
record_lines() {
    local line
    while IFS= read -r line; do
        case "$line" in
            "ok "*) pass "${line#ok }" ;;
            "FAIL "*) fail "${line#FAIL }" ;;
        esac
    done <<<"$1"
}

# vnu_check NAME PAGE: the Nu HTML Checker (tests/e2e's vnu-jar over the system's java) finds no
# error and, with --Werror, no warning; on a failure its first lines are shown.
vnu_check() {
    local report
    if report=$(timeout 120 java -jar "$E2E_DIR/node_modules/vnu-jar/build/dist/vnu.jar" --Werror --format gnu "$2" 2>&1); then
        pass "$1"
    else
        fail "$1"
        note "$(printf '%s\n' "$report" | head -8)"
    fi
}

# browser_check PAGE EXPECTED-JSON SCREENSHOT LABEL: opens the page in headless Chromium
# (browser.mjs) and records its checks.
browser_check() {
    [ -x /usr/bin/chromium ] || { fail "$4: /usr/bin/chromium is missing (apt-get install chromium)"; return 1; }
    ensure_node_modules "$4" || return 1
    local out rc
    out=$(cd "$E2E_DIR" && HOME="$E2E_WORK" TMPDIR="$E2E_WORK" timeout 120 node browser.mjs "$1" "$2" "$3" "$4")
    rc=$?
    record_lines "$out"
    [ $rc -eq 0 ] || { fail "$4: node browser.mjs ended with status $rc"; return 1; }
}
