// The employee status board refreshes itself: every few seconds it asks /board.json and rewrites
// its rows. Values go in as text, never as markup. The tablet's clock runs on the server's time;
// a pairing link carries the device key after '#', which never leaves the browser.
"use strict";

(function () {
  const board = document.getElementById("board");
  if (!board) return;
  const updated = document.getElementById("updated");
  const everyMilliseconds = 5000;

  function fill(data) {
    const body = board.tBodies[0];
    body.replaceChildren();
    for (const employee of data.employees) {
      const row = body.insertRow();
      for (const text of [employee.name, employee.operation, employee.last]) row.insertCell().textContent = text;
    }
    if (updated) updated.textContent = updated.dataset.text.replace("%1", data.updated);
  }

  async function refresh() {
    try {
      const answer = await fetch("/board.json", { credentials: "same-origin", cache: "no-store" });
      if (answer.status === 401) {
        window.location.assign("/signin?expired=1");
        return;
      }
      if (answer.ok) fill(await answer.json());
    } catch (error) {
      // The station's computer may be restarting: the next round tries again.
    }
    window.setTimeout(refresh, everyMilliseconds);
  }
  window.setTimeout(refresh, everyMilliseconds);
})();

(function () {
  const clock = document.getElementById("clock");
  if (!clock) return;
  const dateText = document.getElementById("clock-date");
  const timeText = document.getElementById("clock-time");
  const form = document.getElementById("punch");
  let offset = Number(clock.dataset.now) - Date.now();

  function formats(zone) {
    const hour12 = clock.dataset.hour12 === "1";
    return [new Intl.DateTimeFormat(clock.dataset.lang, { timeZone: zone, dateStyle: "full" }),
            new Intl.DateTimeFormat(clock.dataset.lang, { timeZone: zone, hour: "2-digit", minute: "2-digit",
                                                          second: "2-digit", hour12: hour12 })];
  }
  let dateFormat, timeFormat;
  try {
    [dateFormat, timeFormat] = formats(clock.dataset.zone || undefined);
  } catch (unknownZone) {
    [dateFormat, timeFormat] = formats(undefined);
  }

  function show() {
    const now = new Date(Date.now() + offset);
    dateText.textContent = dateFormat.format(now);
    timeText.textContent = timeFormat.format(now);
  }

  // Every minute: the server's time again, and the form's token of a session that may have been
  // replaced while the tablet slept. A revoked tablet goes back to pairing.
  async function synchronise() {
    try {
      const answer = await fetch("/tablet.json", { credentials: "same-origin", cache: "no-store" });
      if (answer.status === 401) {
        window.location.assign("/pair?revoked=1");
        return;
      }
      if (!answer.ok) return;
      const data = await answer.json();
      offset = data.now - Date.now();
      if (form) form.elements.token.value = data.token;
    } catch (error) {
      // The server may be restarting: the next round tries again.
    }
  }

  show();
  window.setInterval(show, 1000);
  window.setInterval(synchronise, 60000);
  // Woken from sleep, the tablet may hold an ended session's token: fetch the current one at once.
  document.addEventListener("visibilitychange", () => {
    if (!document.hidden) synchronise();
  });
  // A punch's answer stays a little while, then the page is ready for the next person.
  const answer = document.querySelector("main .notice, main .error");
  if (answer) window.setTimeout(() => answer.remove(), 15000);
})();

(function () {
  const pair = document.getElementById("pair");
  if (!pair || window.location.hash.length < 2) return;
  pair.elements.key.value = decodeURIComponent(window.location.hash.slice(1));
  window.history.replaceState(null, "", window.location.pathname);
  pair.submit();
})();
