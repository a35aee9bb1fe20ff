"""Walks FendralExample's crop screen as a desktop screen reader does: over the accessibility bus, with the keyboard.

Run it on a display and a session bus of its own, with the program as its argument:
    xvfb-run -a dbus-run-session -- python3 walk-crop-screen.py build/release/FendralExample
"""

import os
import subprocess
import sys
import time
import unittest

import pyatspi
from gi.repository import Gio, GLib

PROGRAM = sys.argv.pop(1) if len(sys.argv) > 1 else "FendralExample"
TIME_LIMIT = 60


def wait_for(condition, what):
    """Lets the bus deliver its events until `condition()` holds, and answers what it answered."""
    deadline = time.monotonic() + TIME_LIMIT
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        answer = condition()
        if answer:
            return answer
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        context.iteration(True) if context.pending() else time.sleep(0.02)


def declare_screen_reader():
    """As a screen reader does when it starts: applications then show themselves on the bus."""
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
        GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True))),
        None, Gio.DBusCallFlags.NONE, -1, None)


def has_state(accessible, state):
    return accessible.getState().contains(state)


class Program:
    """FendralExample, started in `language`, and what the bus says of it."""

    def __init__(self, language):
        self.focus_events = []
        self.children_changes = []
        pyatspi.Registry.registerEventListener(self.heard, "focus:")
        pyatspi.Registry.registerEventListener(self.heard_children_change, "object:children-changed")
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR="1", LANGUAGE=language)
        self.process = subprocess.Popen([PROGRAM], env=environment, cwd="/")
        self.frame = wait_for(self.find_frame, "the program's window on the bus")
        window = subprocess.check_output(
            ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^FendralExample$"], timeout=TIME_LIMIT)
        subprocess.check_call(["xdotool", "windowfocus", "--sync", window.split()[0]], timeout=TIME_LIMIT)

    def close(self):
        pyatspi.Registry.deregisterEventListener(self.heard, "focus:")
        pyatspi.Registry.deregisterEventListener(self.heard_children_change, "object:children-changed")
        self.process.kill()
        self.process.wait()

    def heard(self, event):
        try:
            self.focus_events.append(event.source.name)
        except GLib.Error:
            self.focus_events.append(None)

    def heard_children_change(self, event):
        self.children_changes.append((event.type.split(":")[-1], event.detail1))

    def find_frame(self):
        for application in pyatspi.Registry.getDesktop(0):
            if application and application.name == "FendralExample" and application.childCount:
                frame = application[0]
                if frame and frame.childCount:
                    return frame
        return None

    def children(self):
        return [child for child in self.frame if child]

    def child(self, name):
        return wait_for(lambda: next((c for c in self.children() if c.name == name), None), name)

    def names(self):
        return [child.name for child in self.children()]

    def focused(self):
        return next((child for child in self.children() if has_state(child, pyatspi.STATE_FOCUSED)), None)

    def press(self, key):
        subprocess.check_call(["xdotool", "key", key], timeout=TIME_LIMIT)

    def press_for_focus(self, key):
        """Sends a key that moves the focus, and answers the name of the element that reports it."""
        self.focus_events.clear()
        self.press(key)
        return wait_for(lambda: self.focus_events and self.focus_events[-1], "focus after " + key)

    def open_screen(self, button):
        """Tabs to `button`, presses it, and answers the element that the new screen focuses."""
        for _ in range(len(self.names())):
            if self.focused() and self.focused().name == button:
                break
            self.press_for_focus("Tab")
        self.assertFocused(button)
        self.focus_events.clear()
        self.children_changes.clear()
        self.press("Return")
        return wait_for(lambda: self.focus_events and self.focus_events[-1] != button and self.focus_events[-1],
                        "the screen that " + button + " opens to take the focus")

    def press_button(self, button, shows):
        """Presses `button` as a screen reader's command does, and waits for the element `shows`."""
        self.child(button).queryAction().doAction(0)
        return self.child(shows)

    def assertFocused(self, name):
        focused = wait_for(self.focused, "a focused element")
        if focused.name != name:
            raise AssertionError(f"{focused.name!r} has the focus, not {name!r}")


class CropScreen(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        declare_screen_reader()

    def start(self, language="en"):
        program = Program(language)
        self.addCleanup(program.close)
        return program

    def test_tab_reaches_every_control_in_reading_order_and_a_new_screen_takes_the_focus(self):
        program = self.start()
        # The window tells of its own focus, and then of its first element's, where a screen reader stays.
        wait_for(lambda: "FendralExample" in program.focus_events and program.focus_events[-1] == program.names()[0],
                 "the first element to take the focus after the window")
        self.assertEqual(program.open_screen("Standard"), "Demo")
        program.assertFocused("Demo")
        self.assertEqual(program.frame[0].getRoleName(), "heading")

        names = program.names()
        # The detection of the horizon, in the background, decides whether auto adjust is offered.
        self.assertEqual([name for name in names if name != "Auto adjust"], [
            "Demo",
            "Top left crop handle", "Top crop handle", "Top right crop handle",
            "Left crop handle", "Right crop handle",
            "Bottom left crop handle", "Bottom crop handle", "Bottom right crop handle",
            "Adjust image angle",
            "Cancel", "Clockwise rotation", "Horizontally flip", "Aspect ratio", "Done"])
        visited = [program.press_for_focus("Tab") for _ in names]
        self.assertEqual(visited, names[1:] + names[:1])
        self.assertEqual(program.press_for_focus("shift+Tab"), names[-1])
        for child in program.children():
            self.assertTrue(has_state(child, pyatspi.STATE_FOCUSABLE), child.name)

        # Another application moves the focus, as a screen reader's command does.
        self.assertTrue(program.child("Aspect ratio").queryComponent().grabFocus())
        program.assertFocused("Aspect ratio")

        crop_screen = program.names()
        first_choice = program.open_screen("Aspect ratio")
        self.assertIn("Square", program.names())
        # Each element that goes, the last first, and each that comes tells its place.
        changes = [("remove", index) for index in reversed(range(len(crop_screen)))]
        changes += [("add", index) for index in range(len(program.names()))]
        wait_for(lambda: len(program.children_changes) >= len(changes), "the list to replace the crop screen")
        self.assertEqual(program.children_changes, changes)
        self.assertNotIn("Done", program.names())
        self.assertEqual(first_choice, program.names()[0])
        program.assertFocused(first_choice)
        self.assertEqual(program.open_screen("Square"), "Aspect ratio")
        self.assertNotIn("Square", program.names())

    def test_the_angle_has_its_range_and_takes_a_value_at_once(self):
        program = self.start()
        angle = program.press_button("Standard", "Adjust image angle")
        value = angle.queryValue()
        with self.subTest("range"):
            self.assertEqual((value.minimumValue, value.maximumValue), (-45, 45))
        with self.subTest("value"):
            for wanted, reached in [(10, 10), (-12, -12), (100, 45)]:
                value.currentValue = wanted
                wait_for(lambda: value.currentValue == reached, f"{reached} degrees")

    def test_the_arrows_turn_the_angle(self):
        program = self.start()
        program.open_screen("Standard")
        while program.focused().name != "Adjust image angle":
            program.press_for_focus("Tab")
        value = program.child("Adjust image angle").queryValue()
        for key, reached in [("Right", 1), ("Up", 2), ("Left", 1), ("Down", 0), ("Down", -1)]:
            program.press(key)
            wait_for(lambda: value.currentValue == reached, f"{reached} degrees after {key}")

    def test_a_locked_ratio_is_reported_checked(self):
        program = self.start()
        ratio = program.press_button("Standard", "Aspect ratio")
        self.assertFalse(has_state(ratio, pyatspi.STATE_CHECKED))
        program.press_button("Aspect ratio", "Square")
        ratio = program.press_button("Square", "Aspect ratio")
        wait_for(lambda: has_state(ratio, pyatspi.STATE_CHECKED), "the ratio button to report the locked ratio")

    def test_system_bar_items_speak_the_users_language(self):
        program = self.start("de")
        program.press_button("Navigation bar", "Schließen")
        self.assertEqual(program.child("Fertig").getRoleName(), "push button")


if __name__ == "__main__":
    unittest.main()
