// The screen reader's mirror of the game: one transparent element for each button and marked label, placed
// over the canvas where it is drawn, and a polite live region that says what happens.
"use strict";
(function () {
  let version = -1;
  let lines = 0;  // lines said so far, numbering each

  // Where a canvas rectangle lies in the page (CSS pixels): the canvas is fitted into the safe area, centred.
  function place(rect, canvasSize) {
    const r = Module.canvas.getBoundingClientRect();
    const [top, right, bottom, left] = Module.safeArea || [0, 0, 0, 0];
    const areaW = r.width - left - right, areaH = r.height - top - bottom;
    const scale = Math.min(areaW / canvasSize[0], areaH / canvasSize[1]);
    const x = r.left + left + (areaW - canvasSize[0] * scale) / 2, y = r.top + top + (areaH - canvasSize[1] * scale) / 2;
    return { x: x + rect[0] * scale, y: y + rect[1] * scale, w: rect[2] * scale, h: rect[3] * scale };
  }

  // A press on a mirrored button is a click at its centre on the canvas: the game takes it as any other.
  function press(element) {
    const r = element.getBoundingClientRect();
    const at = { clientX: r.left + r.width / 2, clientY: r.top + r.height / 2, bubbles: true, button: 0 };
    Module.canvas.dispatchEvent(new MouseEvent("mouseover", at));
    Module.canvas.dispatchEvent(new MouseEvent("mousemove", at));
    Module.canvas.dispatchEvent(new MouseEvent("mousedown", { ...at, buttons: 1 }));
    Module.canvas.dispatchEvent(new MouseEvent("mouseup", { ...at, buttons: 0 }));
  }

  function element(mirror, index, role) {
    let e = mirror.children[index];
    const tag = role === "button" ? "BUTTON" : "P";
    if (e && e.tagName === tag) return e;
    const made = document.createElement(tag);
    if (tag === "BUTTON") {
      made.type = "button";
      made.addEventListener("click", () => { if (made.getAttribute("aria-disabled") !== "true") press(made); });
    }
    if (e) mirror.replaceChild(made, e); else mirror.appendChild(made);
    return made;
  }

  function show(model) {
    const mirror = document.getElementById("mirror");
    if (!mirror) return;
    document.documentElement.lang = model.lang;
    model.nodes.forEach((node, i) => {
      const e = element(mirror, i, node.role);
      if (node.role === "button") {
        if (e.getAttribute("aria-label") !== node.name) e.setAttribute("aria-label", node.name);
        e.setAttribute("aria-disabled", node.disabled ? "true" : "false");
      } else if (e.textContent !== node.name) {
        e.textContent = node.name;
      }
      const p = place(node.rect, model.canvas);
      Object.assign(e.style, { left: `${p.x}px`, top: `${p.y}px`, width: `${p.w}px`, height: `${p.h}px` });
    });
    while (mirror.children.length > model.nodes.length) mirror.lastChild.remove();
  }

  function say(texts) {
    const region = document.getElementById("said");
    if (!region || !texts.length) return;
    const line = document.createElement("p");
    line.textContent = texts.join(". ");
    line.dataset.n = String(++lines);
    region.appendChild(line);
    while (region.children.length > 3) region.firstChild.remove();
  }

  function poll() {
    if (typeof Module === "undefined" || !Module.calledRun) return;
    const text = Module.ccall("memory_game_accessible", "string", ["number"], [version]);
    if (!text) return;
    const model = JSON.parse(text);
    if (model.version !== version) show(model);
    version = model.version;
    say(model.said);
  }

  // The page's size changes move every element; keys inside the mirror are the reader's, not the game's.
  window.addEventListener("resize", () => { version = -1; });
  function keepKeys() {
    const mirror = document.getElementById("mirror");
    for (const type of ["keydown", "keyup", "keypress"])
      mirror.addEventListener(type, (event) => event.stopPropagation());
  }
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", keepKeys);
  else keepKeys();
  // The model changes only in the game's frames, so it is read after each one: a still page, whose loop
  // sleeps, does no work for it (a timer here would wake the phone five times a second).
  const afterFrame = Module.postMainLoop;
  Module.postMainLoop = function () {
    if (afterFrame) afterFrame();
    poll();
  };
})();
