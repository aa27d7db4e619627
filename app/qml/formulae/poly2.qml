// y = ax² + bx + c
Polynomial {
    objectName: "formula-poly2"
    terms: [{coefficient: "a", power: 2}, {coefficient: "b", power: 1}, {coefficient: "c", power: 0}]
    image: "poly2.svg"
}
