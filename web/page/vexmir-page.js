// The page around the MO5: it starts the machine (vexmir.js and vexmir.wasm, built from the same C++ as
// the desktop program), drives it from a 10 ms timer, shows its picture on the canvas, plays its sound
// through Web Audio, hands it the keys by their place, the gamepads, the files the user chooses or drops,
// and offers for download what the MO5 saved. Nothing leaves the browser: the files stay in its memory,
// and the user's mo5.rom and settings in its storage (IndexedDB).
"use strict";

(() => {
  const frameWidth = 672;
  const frameHeight = 216;
  const sampleRate = 22050;
  const bufferSamples = 512;
  const bufferCount = 6;
  const tickMilliseconds = 10;
  // Where the page keeps the user's files from one visit to the next.
  const dataHome = "/persist";
  // A buffer that starts after the queue ran dry starts this much ahead, so that it is whole.
  const restartLead = 0.02;

  // Message-table rows of the page.
  const rowNothing = 525;
  const rowAddressRefused = 526;
  const rowAddressFailed = 527;
  const rowUnsavedMedium = 528;
  const rowWarningCaption = 100;

  const byId = (id) => document.getElementById(id);
  const canvas = byId("screen");
  const context2d = canvas.getContext("2d", { alpha: false });

  let machine = null; // the program, once loaded
  let started = false; // and once the machine runs
  let timer = 0;
  let framesShown = 0;

  const call = (name, returns, types, values) => machine.ccall(name, returns, types, values);
  const text = (row) => call("vexmir_text", "string", ["number"], [row]);
  const option = (name) => call("vexmir_option", "number", ["string"], [name]);

  // ---- The picture --------------------------------------------------------------------------------

  // The program converts the rows of each frame that changed into canvas pixels in its own memory; they
  // are drawn once at the end of the tick.
  const picture = {
    pointer: 0,
    heap: null,
    image: null,
    first: frameHeight,
    last: -1,
    take(pointer, first, last) {
      framesShown += 1;
      if (first > last) return;
      this.pointer = pointer;
      this.first = Math.min(this.first, first);
      this.last = Math.max(this.last, last);
    },
    draw() {
      if (this.last < this.first) return;
      // The program's memory may have grown since: the view is taken again.
      if (this.heap !== machine.HEAPU8.buffer || this.image === null) {
        this.heap = machine.HEAPU8.buffer;
        const pixels = new Uint8ClampedArray(this.heap, this.pointer, frameWidth * frameHeight * 4);
        this.image = new ImageData(pixels, frameWidth, frameHeight);
      }
      context2d.putImageData(this.image, 0, 0, 0, this.first, frameWidth, this.last - this.first + 1);
      this.first = frameHeight;
      this.last = -1;
    },
  };

  // The canvas at the zoom of the settings, in % of 672 x 432, as the desktop's window; over the whole
  // screen in full screen.
  function sizePicture() {
    const whole = document.fullscreenElement === canvas;
    const width = Math.round((frameWidth * option("zoomWidth")) / 100);
    const height = Math.round((2 * frameHeight * option("zoomHeight")) / 100);
    canvas.style.width = whole ? "100%" : width + "px";
    canvas.style.height = whole ? "100%" : height + "px";
    call("vexmir_picture_area", null, ["number", "number"], [canvas.clientWidth, canvas.clientHeight]);
  }

  // ---- The sound ----------------------------------------------------------------------------------

  // Each buffer of 512 samples is played right after the one before on the sound's own clock; what is
  // still to play tells the free buffers, as SDL's queue does on the desktop.
  const audio = {
    context: null,
    next: 0,
    open() {
      const AudioContextKind = window.AudioContext || window.webkitAudioContext;
      if (!AudioContextKind) return false;
      try {
        this.context = new AudioContextKind({ sampleRate, latencyHint: "interactive" });
      } catch (error) {
        try {
          this.context = new AudioContextKind(); // the buffers are then resampled
        } catch (again) {
          return false;
        }
      }
      this.context.onstatechange = showSoundHint;
      showSoundHint();
      return true;
    },
    running() {
      return this.context !== null && this.context.state === "running";
    },
    free() {
      const queued = Math.max(0, this.next - this.context.currentTime) * sampleRate;
      return Math.max(0, bufferCount - Math.ceil(queued / bufferSamples));
    },
    queue(pointer, count) {
      const c = this.context;
      const buffer = c.createBuffer(1, count, sampleRate);
      const samples = buffer.getChannelData(0);
      const heap = machine.HEAPU8;
      for (let i = 0; i < count; i += 1) samples[i] = (heap[pointer + i] - 128) / 128;
      const source = c.createBufferSource();
      source.buffer = buffer;
      source.connect(c.destination);
      const start = Math.max(this.next, c.currentTime + (this.next < c.currentTime ? restartLead : 0));
      source.start(start);
      this.next = start + count / sampleRate;
    },
    // Browsers let a page's sound start only from a click or a key.
    resume() {
      if (this.context !== null && this.context.state === "suspended") this.context.resume();
    },
  };

  function showSoundHint() {
    byId("sound-hint").hidden = audio.context === null || audio.running();
  }

  // ---- What the program asks of the page (Module.vexmirPage) --------------------------------------

  let pngBytes = null;

  const page = {
    // A question is asked in the browser's own box; anything else is a notice above the picture, which
    // does not stop the machine.
    box(message, caption, buttons, icon) {
      if (buttons === 0) {
        notice(caption, message, icon === 3);
        return 1;
      }
      const confirmed = window.confirm(caption + "\n\n" + message);
      if (buttons === 2) return confirmed ? 6 : 2;
      return confirmed ? 1 : 2;
    },
    about() {
      const version = call("vexmir_version", "string", [], []);
      const box = notice(text(8).trim(), text(1).replace("%s", version) + "\n" + text(529), false);
      const licence = document.createElement("details");
      const summary = document.createElement("summary");
      summary.textContent = text(5);
      licence.append(summary, document.createTextNode(text(6)));
      box.append(licence);
    },
    relabel,
    paused(on) {
      byId("pause").setAttribute("aria-pressed", on ? "true" : "false");
    },
    status(part, value) {
      const parts = byId("status").children;
      if (part >= 0 && part < parts.length) parts[part].textContent = value;
    },
    media() {
      if (machine !== null && started) showMedia();
    },
    picture(pointer, first, last) {
      picture.take(pointer, first, last);
    },
    audioOpen: () => audio.open(),
    audioRunning: () => audio.running(),
    audioFree: () => audio.free(),
    audioQueue: (pointer, count) => audio.queue(pointer, count),
    // A PNG of pixels 0x00RRGGBB, through a canvas of their size.
    encodePng(pointer, width, height) {
      const drawing = document.createElement("canvas");
      drawing.width = width;
      drawing.height = height;
      const c = drawing.getContext("2d");
      const image = c.createImageData(width, height);
      const words = new Uint32Array(machine.HEAPU8.buffer, pointer, width * height);
      for (let i = 0; i < words.length; i += 1) {
        const pixel = words[i];
        image.data[4 * i] = (pixel >>> 16) & 0xff;
        image.data[4 * i + 1] = (pixel >>> 8) & 0xff;
        image.data[4 * i + 2] = pixel & 0xff;
        image.data[4 * i + 3] = 0xff;
      }
      c.putImageData(image, 0, 0);
      const url = drawing.toDataURL("image/png");
      const base64 = url.slice(url.indexOf(",") + 1);
      const binary = atob(base64);
      pngBytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i += 1) pngBytes[i] = binary.charCodeAt(i);
      return pngBytes.length;
    },
    takePng(pointer) {
      machine.HEAPU8.set(pngBytes, pointer);
      pngBytes = null;
    },
  };

  function notice(caption, message, error) {
    const box = document.createElement("div");
    if (error) box.className = "error";
    const close = document.createElement("button");
    close.type = "button";
    close.textContent = "×";
    close.addEventListener("click", () => box.remove());
    const title = document.createElement("b");
    title.textContent = caption;
    box.append(close, title, document.createTextNode(message));
    const list = byId("notices");
    list.append(box);
    while (list.children.length > 5) list.firstElementChild.remove();
    console.info("VEXMIR: " + caption + ": " + message);
    return box;
  }

  function relabel() {
    const extensions = call("vexmir_opened_extensions", "string", [], []);
    for (const element of document.querySelectorAll("[data-row]"))
      element.textContent = text(Number(element.dataset.row)).replace("%s", extensions);
    document.documentElement.lang = ["fr", "en", "it"][option("language")] || "fr";
  }

  // ---- The media ----------------------------------------------------------------------------------

  function showMedia() {
    const tape = call("vexmir_medium_name", "string", ["number"], [0]);
    const disk = call("vexmir_medium_name", "string", ["number"], [1]);
    byId("tape-name").textContent = tape;
    byId("disk-name").textContent = disk;
    byId("sd-name").textContent = call("vexmir_medium_name", "string", ["number"], [2]);
    byId("tape-writable").checked = call("vexmir_writable", "number", ["number"], [0]) === 1;
    byId("disk-writable").checked = call("vexmir_writable", "number", ["number"], [1]) === 1;
    byId("tape-writable").disabled = tape === "";
    byId("disk-writable").disabled = disk === "";
    byId("forget-rom").disabled = call("vexmir_rom_kept", "number", [], []) !== 1;
  }

  // The files go into the program's memory, each in a folder of its own, and are opened together as
  // a drop on the desktop's window opens them. A tape or a disk about to be replaced that holds what
  // the MO5 saved since its last download is offered for download first.
  async function handFiles(files, startProgram) {
    const places = [];
    for (const file of files) {
      const kind = call("vexmir_file_kind", "number", ["string"], [file.name]);
      if (kind >= 0 && kind <= 2 && call("vexmir_unsaved_medium", "number", ["number"], [kind]) === 1) {
        const name = call("vexmir_medium_name", "string", ["number"], [kind]);
        if (window.confirm(text(rowUnsavedMedium).replace("%s", name))) download(kind);
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      const place = call("vexmir_place_for_file", "string", ["string"], [file.name]);
      if (place === "") continue;
      machine.FS.writeFile(place, bytes);
      places.push(place);
    }
    if (places.length === 0) return;
    call("vexmir_open_files", "number", ["string", "number"], [places.join("\n"), startProgram ? 1 : 0]);
    showMedia();
    canvas.focus({ preventScroll: true });
  }

  function download(kind) {
    const path = call("vexmir_prepare_download", "string", ["number"], [kind]);
    if (path === "") return;
    const bytes = machine.FS.readFile(path);
    const name = path.slice(path.lastIndexOf("/") + 1);
    if (kind >= 3) machine.FS.unlink(path); // a snapshot or a screenshot made for this download
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60000);
  }

  // The user's files kept for later visits are written to the browser's storage.
  let storing = 0; // writes to the storage not finished yet
  function persist() {
    storing += 1;
    machine.FS.syncfs(false, (error) => {
      storing -= 1;
      if (error) console.warn("VEXMIR: the browser's storage refused the files", error);
    });
  }

  async function installRom(file) {
    const path = "/tmp/" + "given-mo5.rom";
    machine.FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
    const kept = call("vexmir_install_rom", "number", ["string", "string"], [path, file.name]) === 1;
    machine.FS.unlink(path);
    if (kept) persist();
    showMedia();
  }

  // ---- The page's address: index.html?tape=game.k7 -------------------------------------------------

  // Each parameter names a file beside the page, of the kind it says (file kinds of vexmir_file_kind).
  const addressKinds = { tape: 0, disk: 1, sd: 2, cartridge: 3, snapshot: 4 };
  // A plain file name: no folder, no parent, no scheme, nothing the address would read otherwise.
  const plainName = /^[A-Za-z0-9_][A-Za-z0-9._ -]{0,254}$/;

  // The address of `name` beside the page, or null when it is not one.
  function besidePage(name) {
    if (!plainName.test(name) || name.includes("..")) return null;
    const url = new URL(encodeURIComponent(name), window.location.href);
    const folder = (path) => path.slice(0, path.lastIndexOf("/") + 1);
    if (url.origin !== window.location.origin) return null;
    if (folder(url.pathname) !== folder(window.location.pathname)) return null;
    return url;
  }

  async function openAddressFiles() {
    const files = [];
    const parameters = new URLSearchParams(window.location.search);
    for (const [parameter, value] of parameters) {
      if (!(parameter in addressKinds)) continue;
      const url = besidePage(value);
      const kind = call("vexmir_file_kind", "number", ["string"], [value]);
      if (url === null || kind !== addressKinds[parameter]) {
        notice(text(rowWarningCaption), text(rowAddressRefused).replace("%s", parameter + "=" + value), true);
        continue;
      }
      try {
        const response = await fetch(url, { credentials: "same-origin", redirect: "error" });
        if (!response.ok) throw new Error("HTTP " + response.status);
        files.push(new File([await response.arrayBuffer()], value));
      } catch (error) {
        const reason = error && error.message ? error.message : String(error);
        notice(text(rowWarningCaption), text(rowAddressFailed).replace("%s", value).replace("%s", reason), true);
      }
    }
    if (files.length > 0) await handFiles(files, true);
  }

  // ---- Keys, pointer, gamepads ----------------------------------------------------------------------

  function keysForMachine(event) {
    const target = event.target;
    return !(target instanceof HTMLInputElement || target instanceof HTMLSelectElement ||
             target instanceof HTMLTextAreaElement);
  }

  // A keypad key types its digit (or decimal separator) while Num Lock is on.
  const keypadDigit = (event) => /^[0-9.,]$/.test(event.key);

  // Page Up and Page Down put the picture over the whole screen and back, as on the desktop.
  function fullScreenKey(event) {
    if (event.altKey || event.repeat) return false;
    if (event.code === "PageUp" && !document.fullscreenElement && canvas.requestFullscreen) {
      canvas.requestFullscreen().catch(() => {});
      return true;
    }
    if (event.code === "PageDown" && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return true;
    }
    return false;
  }

  function keyDown(event) {
    audio.resume();
    if (!started || !keysForMachine(event)) return;
    if (fullScreenKey(event)) {
      event.preventDefault();
      return;
    }
    const used = call("vexmir_key_down", "number",
                      ["string", "number", "number", "number", "number"],
                      [event.code, keypadDigit(event) ? 1 : 0, event.ctrlKey ? 1 : 0, event.altKey ? 1 : 0,
                       event.repeat ? 1 : 0]);
    if (used === 1) event.preventDefault();
  }

  function keyUp(event) {
    if (!started) return;
    if (call("vexmir_key_up", "number", ["string"], [event.code]) === 1) event.preventDefault();
  }

  function releaseKeys() {
    if (started) call("vexmir_release_keys", null, [], []);
  }

  function pointerAt(event) {
    call("vexmir_pointer", null, ["number", "number"], [Math.floor(event.offsetX), Math.floor(event.offsetY)]);
  }

  // The cross of the standard layout: buttons 12 to 15, up, down, left, right.
  const crossButtons = [12, 13, 14, 15];
  const connectedPads = new Set();

  // Read only once a gamepad has shown itself: browsers list none before, and asking costs time.
  let gamepadsSeen = false;

  function readGamepads() {
    if (!gamepadsSeen || !navigator.getGamepads) return;
    const seen = new Set();
    for (const pad of navigator.getGamepads()) {
      if (!pad) continue;
      seen.add(pad.index);
      const pressed = (index) => index < pad.buttons.length && pad.buttons[index].pressed;
      let cross = 0;
      if (pad.mapping === "standard")
        crossButtons.forEach((button, bit) => { if (pressed(button)) cross |= 1 << bit; });
      const buttons = (pressed(0) ? 1 : 0) | (pressed(1) ? 2 : 0);
      const axis = (index) => (index < pad.axes.length ? pad.axes[index] : 0);
      call("vexmir_gamepad", null, ["number", "number", "number", "number", "number", "number"],
           [pad.index, pad.connected ? 1 : 0, axis(0), axis(1), cross, buttons]);
    }
    for (const index of connectedPads)
      if (!seen.has(index)) call("vexmir_gamepad", null, ["number", "number", "number", "number", "number", "number"],
                                 [index, 0, 0, 0, 0, 0]);
    connectedPads.clear();
    for (const index of seen) connectedPads.add(index);
  }

  // ---- The controls -------------------------------------------------------------------------------

  function setOption(name, value) {
    if (call("vexmir_set_option", "number", ["string", "number"], [name, value]) === 1) persist();
  }

  function showOptions() {
    byId("zoom").value = String(option("zoomWidth"));
    byId("gamma").value = String(option("gamma"));
    byId("language").value = String(option("language"));
  }

  function wireControls() {
    const onClick = (id, action) => byId(id).addEventListener("click", () => { action(); canvas.focus({ preventScroll: true }); });
    onClick("open", () => byId("open-file").click());
    byId("open-file").addEventListener("change", (event) => {
      handFiles(Array.from(event.target.files), option("autostart") !== 0);
      event.target.value = "";
    });
    onClick("rom", () => byId("rom-file").click());
    byId("rom-file").addEventListener("change", (event) => {
      if (event.target.files.length > 0) installRom(event.target.files[0]);
      event.target.value = "";
    });
    onClick("forget-rom", () => {
      if (call("vexmir_forget_rom", "number", [], []) === 1) persist();
      showMedia();
    });
    onClick("reset", () => call("vexmir_reset", null, [], []));
    onClick("hard-reset", () => call("vexmir_hard_reset", null, [], []));
    onClick("pause", () => call("vexmir_pause", null, ["number"], [call("vexmir_paused", "number", [], []) ? 0 : 1]));
    onClick("new-tape", () => { call("vexmir_new_tape", "number", [], []); showMedia(); });
    for (const button of document.querySelectorAll("[data-download]"))
      button.addEventListener("click", () => { download(Number(button.dataset.download)); canvas.focus({ preventScroll: true }); });
    for (const [id, medium] of [["tape-writable", 0], ["disk-writable", 1]])
      byId(id).addEventListener("change", (event) => {
        call("vexmir_set_writable", null, ["number", "number"], [medium, event.target.checked ? 1 : 0]);
        showMedia();
      });
    byId("zoom").addEventListener("change", (event) => {
      setOption("zoomWidth", Number(event.target.value));
      setOption("zoomHeight", Number(event.target.value));
      sizePicture();
    });
    byId("gamma").addEventListener("change", (event) => setOption("gamma", Number(event.target.value)));
    byId("language").addEventListener("change", (event) => setOption("language", Number(event.target.value)));

    window.addEventListener("gamepadconnected", () => { gamepadsSeen = true; });
    document.addEventListener("fullscreenchange", sizePicture);
    document.addEventListener("keydown", keyDown);
    document.addEventListener("keyup", keyUp);
    document.addEventListener("pointerdown", () => audio.resume());
    window.addEventListener("blur", releaseKeys);
    document.addEventListener("visibilitychange", () => { if (document.hidden) releaseKeys(); });
    canvas.addEventListener("pointermove", pointerAt);
    canvas.addEventListener("pointerleave", () => call("vexmir_pointer", null, ["number", "number"], [-1, -1]));
    canvas.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      pointerAt(event);
      call("vexmir_pointer_button", null, ["number"], [1]);
    });
    canvas.addEventListener("pointerup", (event) => {
      if (event.button === 0) call("vexmir_pointer_button", null, ["number"], [0]);
    });

    // Files dropped anywhere on the page.
    document.addEventListener("dragover", (event) => {
      event.preventDefault();
      document.body.classList.add("dragging");
    });
    document.addEventListener("dragleave", () => document.body.classList.remove("dragging"));
    document.addEventListener("drop", (event) => {
      event.preventDefault();
      document.body.classList.remove("dragging");
      if (event.dataTransfer && event.dataTransfer.files.length > 0)
        handFiles(Array.from(event.dataTransfer.files), option("autostart") !== 0);
    });
    // What the MO5 saved and was not downloaded would be lost with the page: the browser asks first.
    window.addEventListener("beforeunload", (event) => {
      if (!started) return;
      if (call("vexmir_unsaved_media", "number", [], []) === 1) {
        event.preventDefault();
        event.returnValue = "";
      }
    });
    window.addEventListener("pagehide", () => { if (started) persist(); });
  }

  // ---- Start ----------------------------------------------------------------------------------------

  function tick() {
    try {
      readGamepads();
      call("vexmir_tick", null, [], []);
      picture.draw();
    } catch (error) {
      clearInterval(timer);
      notice("VEXMIR", String(error), true);
      throw error;
    }
  }

  function start() {
    call("vexmir_start", null, ["string"], [dataHome]);
    started = true;
    relabel();
    showOptions();
    sizePicture();
    showMedia();
    timer = setInterval(tick, tickMilliseconds);
    persist(); // the settings of a first visit
    canvas.focus({ preventScroll: true });
    openAddressFiles();
  }

  // What the page shows of its own state, for whoever looks at it (the tests read it).
  window.vexmir = {
    get started() { return started; },
    get framesShown() { return framesShown; },
    get soundRunning() { return audio.running(); },
    // Files still being written to the browser's storage.
    get storing() { return storing > 0; },
    // The joysticks as the MO5 sees them: bits 0-3 joystick 0 up, down, left, right, 4-7 joystick 1,
    // 14 and 15 their fire buttons; a bit at 0 is pushed.
    get joysticks() { return call("vexmir_joystick_ports", "number", [], []); },
    emulatedSeconds() {
      return call("vexmir_emulated_cycles", "number", [], []) / (1000 * call("vexmir_processor_khz", "number", [], []));
    },
  };

  window.addEventListener("DOMContentLoaded", () => {
    wireControls();
    createVexmir({ vexmirPage: page }).then((program) => {
      machine = program;
      const FS = machine.FS;
      FS.mkdir(dataHome);
      FS.mount(FS.filesystems.IDBFS, {}, dataHome);
      // The files of earlier visits first; without the browser's storage the page starts all the same.
      FS.syncfs(true, (error) => {
        if (error) console.warn("VEXMIR: the browser's storage cannot be read", error);
        start();
      });
    });
  });
})();
