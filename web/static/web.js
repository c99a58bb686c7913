// The employee status board refreshes itself: every few seconds it asks /board.json and rewrites
// its rows. Values go in as text, never as markup.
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
